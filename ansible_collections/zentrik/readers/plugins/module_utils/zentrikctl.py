# Copyright 2026 Halvren. All rights reserved.
"""Running zentrikctl for the zentrik.readers modules and reading its --json results into the
shape the modules return."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json
import os

# zentrikctl's exit status: 0 done (diff: identical), 1 a reader failed and the others are done
# (diff: different), 2 bad arguments or input, with nothing changed.
EXIT_FAILED = 1

# zentrikctl apply's status of a reader, as the modules report it.
RESULTS = {"changed": "flashed", "unchanged": "unchanged", "would-change": "would change",
           "failed": "failed"}


def common_argument_spec():
    """The options every module of the collection takes."""
    return dict(
        serial_ports=dict(type="str"),
        library=dict(type="path"),
        executable=dict(type="path"),
    )


def selector_of(reader):
    """The selector zentrikctl gives the reader (usb:N, port:N, else its position)."""
    return reader.get("selector") or str(reader.get("position"))


def reader_out(r):
    """A reader of zentrikctl's JSON as the modules return it."""
    return dict(position=r.get("position"), selector=selector_of(r), kind=r.get("kind"),
                name=r.get("name"), luid=r.get("luid"))


def label(reader):
    """'usb:1 (USB1)': how the modules name a reader in messages and diffs (the selector alone
    for a reader that was not found)."""
    if reader.get("name"):
        return "%s (%s)" % (reader["selector"], reader["name"])
    return reader["selector"]


# What a reader's result says about its configuration: changed, or (check mode) would be.
CHANGING = ("flashed", "would change", "reset")


def changed_report(readers):
    """changed, and which readers changed, for a task's result whether it fails or not."""
    changed = [label(r) for r in readers if r.get("result") in CHANGING]
    return dict(changed=bool(changed), changed_readers=changed, readers=readers)


def file_argument(module, path):
    """A file for zentrikctl: an absolute path, so that no name is read as an option (--help)
    or a reader (reader:1). Fails the module when there is no such file."""
    if not path or not path.strip():
        module.fail_json(msg="template: empty path")
    absolute = os.path.abspath(path)
    if not os.path.isfile(absolute):
        module.fail_json(msg="template: no such file on the host: %s" % absolute)
    return absolute


def message_of(rc, out, err):
    """zentrikctl's own one-line reason for a failure."""
    return err.strip().replace("zentrikctl: ", "") or out.strip() or "exit status %d" % rc


class Zentrikctl(object):
    """zentrikctl on the host, with the module's common options."""

    def __init__(self, module):
        self.module = module
        p = module.params
        exe = p.get("executable") or module.get_bin_path("zentrikctl", required=True)
        self.base = [exe]
        if p.get("library"):
            self.base += ["--library", p["library"]]
        if p.get("serial_ports"):
            self.base += ["--serial", p["serial_ports"]]
        # The readers worked on so far: a failure part way reports what was changed before it.
        self.done = []

    def call(self, args):
        """(exit status, stdout, stderr, parsed JSON or None, command) of zentrikctl ARGS
        --json."""
        cmd = self.base + list(args) + ["--json"]
        rc, out, err = self.module.run_command(cmd)
        try:
            data = json.loads(out) if out.strip() else None
        except ValueError:
            data = None
        return rc, out, err, data if isinstance(data, dict) else None, cmd

    def run(self, args, accept=(0,)):
        """(exit status, parsed JSON) of zentrikctl ARGS --json. Fails the module, with
        zentrikctl's own message, when the exit status is not accepted or there is no JSON
        (an error before any reader was touched)."""
        rc, out, err, data, cmd = self.call(args)
        if rc not in accept or data is None:
            self.fail(args, rc, out, err, cmd)
        return rc, data

    def fail(self, args, rc, out, err, cmd):
        self.module.fail_json(msg="zentrikctl %s: %s" % (args[0], message_of(rc, out, err)),
                              rc=rc, cmd=cmd, stdout=out, stderr=err,
                              **changed_report(self.done))

    # --- what the modules ask -------------------------------------------------------------------

    def list_readers(self):
        """Every reader found, with the digest of its configuration (None, with an error, for a
        reader that could not be read)."""
        data = self.run(["list"])[1]
        readers = []
        for r in data.get("readers", []):
            out = reader_out(r)
            out.update(firmware=r.get("firmware"), model=r.get("model"), digest=r.get("digest"))
            if r.get("error"):
                out["error"] = r["error"]
            readers.append(out)
        return readers

    def template_digest(self, path):
        """The digest of a template, as list gives it for a reader holding it."""
        return self.run(["digest", file_argument(self.module, path)])[1].get("digest")

    def apply(self, template, selectors, luid, other_type, check, diff):
        """zentrikctl apply to every reader of the template's kind (selectors None) or to each
        reader named. With diff, each reader that differs is compared with the template first
        (zentrikctl diff), before anything is flashed. Returns the readers done; a reader named
        that zentrikctl does not find is a failed one, and the others are still done."""
        template = file_argument(self.module, template)
        options = []
        if luid is not None:
            options += ["--luid", str(luid)]
        if other_type:
            options += ["--other-type"]
        calls = [["--all"]] if selectors is None else [["--reader", s] for s in selectors]
        texts = {}
        if diff:
            # What would change, flashing nothing, then each differing reader side by side
            # with the template while it still holds its old configuration.
            for call in calls:
                for r in self.apply_call(template, call, options + ["--dry-run"], record=False):
                    if r["result"] == "would change":
                        texts[r["selector"]] = self.diff_texts(template, r)
        for call in calls:
            self.apply_call(template, call, options + (["--dry-run"] if check else []))
        for r in self.done:
            if r["selector"] in texts and r["result"] != "unchanged":
                r["diff"] = texts[r["selector"]]
        return self.done

    def apply_call(self, template, call, options, record=True):
        rc, out, err, data, cmd = self.call(["apply", template] + call + options)
        if call[0] == "--reader" and rc not in (0, EXIT_FAILED):
            # Nothing was done to that reader (zentrikctl found none of that name, or refused
            # the template for it); the readers named after it are still done.
            readers = [dict(selector=call[1], position=None, kind=None, name=None, luid=None,
                            result="failed", changes=[], reason=message_of(rc, out, err))]
        else:
            if rc not in (0, EXIT_FAILED) or data is None:
                self.fail(["apply"], rc, out, err, cmd)
            readers = [self.applied(r, call) for r in data.get("readers", [])]
            if rc == EXIT_FAILED and not any(r["result"] == "failed" for r in readers):
                self.fail(["apply"], rc, "", "failed without naming a reader", cmd)
        if record:
            self.done += readers
        return readers

    @staticmethod
    def applied(r, call):
        """A reader of zentrikctl apply's JSON as zentrik_reader returns it."""
        out = reader_out(r)
        if out["selector"] == "None" and call[0] == "--reader":
            out["selector"] = call[1]
        out["result"] = RESULTS.get(r.get("status"), r.get("status"))
        out["changes"] = ["%s: %s -> %s" % (c["item"], c["before"], c["after"])
                          for c in r.get("changes", [])]
        if out["result"] == "failed":
            out["reason"] = r.get("error") or "failed"
        return out

    def diff_texts(self, template, reader):
        """Before (the reader) and after (the template) as text, from zentrikctl diff."""
        data = self.run(["diff", "reader:" + reader["selector"], template],
                        accept=(0, EXIT_FAILED))[1]

        def text(side):
            return "".join("%s: %s\n" % (i["item"], i["value"]) for i in side.get("items", []))

        return dict(before_header="%s before" % label(reader), before=text(data.get("a", {})),
                    after_header="%s after" % label(reader), after=text(data.get("b", {})))

    def factory(self, selectors, check):
        """zentrikctl factory-reset for each reader named (selectors None: every reader found);
        in check mode only the readers that would be reset. A reader named that zentrikctl does
        not find is a failed one, in check mode too; the others are still done."""
        if selectors is None:
            selectors = [r["selector"] for r in self.list_readers()]
        for sel in selectors:
            reader = dict(selector=sel, position=None, kind=None, name=None, luid=None,
                          changes=["factory configuration"])
            # show resolves the selector as factory-reset does and changes nothing: the
            # reader's own details, or zentrikctl's reason why there is none.
            rc, out, err, data = self.call(["show", "--reader", sel])[:4]
            if rc == 0 and data is not None:
                reader.update(reader_out(data.get("reader") or {}))
                if reader["selector"] == "None":
                    reader["selector"] = sel
            else:
                reader.update(result="failed", changes=[], reason=message_of(rc, out, err))
                self.done.append(reader)
                continue
            reader["result"] = "would change" if check else "reset"
            self.done.append(reader)
            if check:
                continue
            # factory-reset has no JSON: its exit status and its one line on stderr tell.
            cmd = self.base + ["factory-reset", "--reader", sel, "--yes"]
            rc, out, err = self.module.run_command(cmd)
            if rc != 0:
                reader["result"] = "failed"
                reader["reason"] = (err.strip().split(": FAILED: ", 1)[-1]
                                    if rc == EXIT_FAILED else message_of(rc, out, err))
                if not reader["reason"]:
                    reader["reason"] = "the reset failed"
        return self.done
