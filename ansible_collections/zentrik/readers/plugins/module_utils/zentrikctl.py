# Copyright 2026 Halvren. All rights reserved.
"""Running zentrikctl for the zentrik.readers modules and reading its --json results into the
shape the modules return."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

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
    """'usb:1 (USB1)': how the modules name a reader in messages and diffs."""
    return "%s (%s)" % (reader["selector"], reader["name"])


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

    def run(self, args, accept=(0,)):
        """(exit status, parsed JSON) of zentrikctl ARGS --json. Fails the module, with
        zentrikctl's own message, when the exit status is not accepted or there is no JSON
        (an error before any reader was touched)."""
        cmd = self.base + list(args) + ["--json"]
        rc, out, err = self.module.run_command(cmd)
        data = None
        try:
            data = json.loads(out) if out.strip() else None
        except ValueError:
            data = None
        if rc not in accept or not isinstance(data, dict):
            self.fail(args, rc, out, err, cmd)
        return rc, data

    def fail(self, args, rc, out, err, cmd):
        why = err.strip().replace("zentrikctl: ", "") or out.strip() or "exit status %d" % rc
        self.module.fail_json(msg="zentrikctl %s: %s" % (args[0], why), rc=rc, cmd=cmd,
                              stdout=out, stderr=err)

    # --- what the modules ask -------------------------------------------------------------------

    def list_readers(self):
        """Every reader found, with the digest of its configuration (None, with an error, for a
        reader that could not be read)."""
        _, data = self.run(["list"])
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
        _, data = self.run(["digest", path])
        return data.get("digest")

    def apply(self, template, selectors, luid, other_type, check, diff):
        """zentrikctl apply to every reader of the template's kind (selectors None) or to each
        reader named. With diff, each reader that differs is compared with the template first
        (zentrikctl diff), before anything is flashed. Returns the readers done."""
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
                for r in self.apply_call(template, call, options + ["--dry-run"]):
                    if r["result"] == "would change":
                        texts[r["selector"]] = self.diff_texts(template, r)
        readers = []
        for call in calls:
            readers += self.apply_call(template, call, options + (["--dry-run"] if check else []))
        for r in readers:
            if r["selector"] in texts and r["result"] != "unchanged":
                r["diff"] = texts[r["selector"]]
        return readers

    def apply_call(self, template, call, options):
        rc, data = self.run(["apply", template] + call + options, accept=(0, EXIT_FAILED))
        readers = []
        for r in data.get("readers", []):
            out = reader_out(r)
            if out["selector"] == "None" and call[0] == "--reader":
                out["selector"] = call[1]  # a serial reader chosen by port has no position
            out["result"] = RESULTS.get(r.get("status"), r.get("status"))
            out["changes"] = ["%s: %s -> %s" % (c["item"], c["before"], c["after"])
                              for c in r.get("changes", [])]
            if out["result"] == "failed":
                out["reason"] = r.get("error") or "failed"
            readers.append(out)
        if rc == EXIT_FAILED and not any(r["result"] == "failed" for r in readers):
            self.module.fail_json(msg="zentrikctl apply failed without naming a reader",
                                  readers=readers)
        return readers

    def diff_texts(self, template, reader):
        """Before (the reader) and after (the template) as text, from zentrikctl diff."""
        _, data = self.run(["diff", "reader:" + reader["selector"], template],
                           accept=(0, EXIT_FAILED))

        def text(side):
            return "".join("%s: %s\n" % (i["item"], i["value"]) for i in side.get("items", []))

        return dict(before_header="%s before" % label(reader), before=text(data.get("a", {})),
                    after_header="%s after" % label(reader), after=text(data.get("b", {})))

    def factory(self, selectors, check):
        """zentrikctl factory-reset for each reader named (selectors None: every reader found);
        in check mode only the readers that would be reset."""
        found = self.list_readers()
        if selectors is None:
            selectors = [r["selector"] for r in found]
        by_selector = dict((r["selector"], r) for r in found)
        readers = []
        for sel in selectors:
            reader = dict(by_selector.get(sel) or dict(selector=sel, name=sel))
            reader.update(changes=["factory configuration"],
                          result="would change" if check else "reset")
            readers.append(reader)
            if check:
                continue
            # factory-reset has no JSON: its exit status and its one line on stderr tell.
            cmd = self.base + ["factory-reset", "--reader", sel, "--yes"]
            rc, out, err = self.module.run_command(cmd)
            if rc == EXIT_FAILED:
                reader["result"] = "failed"
                reader["reason"] = err.strip().split(": FAILED: ", 1)[-1] or "the reset failed"
            elif rc != 0:
                self.fail(["factory-reset"], rc, out, err, cmd)
        return readers
