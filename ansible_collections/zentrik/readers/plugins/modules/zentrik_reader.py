#!/usr/bin/python
# Copyright 2026 Halvren. All rights reserved.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: zentrik_reader
short_description: Apply a template to the Zentrik card readers of a host, or restore their factory configuration
version_added: "2.0.0"
description:
  - Flashes a C(.mag) template (made in ZentrikConfig's window or saved with
    C(zentrikctl save)) into the readers of a host with C(zentrikctl apply --json); each reader is
    flashed, read back and verified.
  - Only readers whose configuration differs from the template are flashed, and the task reports
    C(changed) only when at least one was.
  - In check mode nothing is flashed (C(zentrikctl apply --dry-run)); the task reports what would
    change.
  - In diff mode it shows the configuration of each reader that differs before and after, item by
    item (from C(zentrikctl diff), taken before anything is flashed).
  - When a reader fails (its flash fails, it does not answer, its read-back differs), the other
    readers of the host are still done, and then the task fails, naming each failed reader and
    the reason.
options:
  template:
    description:
      - Path of the C(.mag) template. It is only ever read as a file, whatever its name.
      - On the controller (looked for in the role's or playbook's C(files) folder too), copied to
        the host for the run; with I(remote_src=true), a path on the host.
      - Required with I(state=applied).
    type: path
  remote_src:
    description:
      - Whether I(template) is a path on the host rather than on the controller.
    type: bool
    default: false
  readers:
    description:
      - C(all) for every reader of the template's kind (USB or serial), or a list of readers as
        zentrikctl names them, each C(N) (position in C(zentrikctl list)), C(usb:N), C(port:N) or
        C(luid:N).
      - With I(state=factory), C(all) means every reader found.
      - A reader named that zentrikctl does not find fails the task (in check mode too); the
        other readers named are still done.
    type: raw
    default: all
  luid:
    description:
      - C(keep) (each reader keeps its own logical unit id), or a number given to every reader
        configured, which is meant for a single reader.
    type: raw
    default: keep
  state:
    description:
      - C(applied) flashes I(template); C(factory) restores each reader's factory configuration.
      - A factory reset of a reader found is always reported as a change (a reader does not
        tell whether it holds its factory configuration); in check mode nothing is reset.
    type: str
    choices: [applied, factory]
    default: applied
  other_type:
    description:
      - Apply a template made by a reader of the other kind (USB or serial) to a reader named in
        I(readers); their keystrokes differ, so zentrikctl refuses it otherwise.
    type: bool
    default: false
extends_documentation_fragment:
  - zentrik.readers.zentrikctl
attributes:
  check_mode:
    description: Can run in check mode and return changed status prediction without modifying
      the readers.
    support: full
  diff_mode:
    description: Will return details on what has changed (or possibly needs changing in check
      mode), when in diff mode.
    support: full
seealso:
  - module: zentrik.readers.zentrik_reader_info
"""

EXAMPLES = r"""
- name: Roll the front-desk template out to every USB reader of the tills
  zentrik.readers.zentrik_reader:
    template: front-desk.mag
    readers: all

- name: Configure the serial reader on COM3 with a template already on the host
  zentrik.readers.zentrik_reader:
    template: /etc/zentrik/serial.mag
    remote_src: true
    readers: [port:3]

- name: Give one reader a logical unit id of its own
  zentrik.readers.zentrik_reader:
    template: front-desk.mag
    readers: [usb:2]
    luid: 258

- name: Back to the factory configuration
  zentrik.readers.zentrik_reader:
    state: factory
    readers: [luid:11]
"""

RETURN = r"""
readers:
  description: Each reader the task worked on, with what was done to it.
  returned: always
  type: list
  elements: dict
  contains:
    selector:
      description: A selector naming the reader (C(usb:N) or C(port:N)).
      type: str
      sample: usb:1
    kind:
      description: C(usb) or C(serial).
      type: str
    name:
      description: The port name the library reports.
      type: str
      sample: USB1
    luid:
      description: The reader's logical unit id.
      type: int
    result:
      description: C(unchanged), C(flashed) (flashed, read back and verified), C(would change)
        (check mode), C(reset) (factory configuration restored) or C(failed).
      type: str
      sample: flashed
    changes:
      description: "The items that differed, as C(ITEM: BEFORE -> AFTER)."
      type: list
      elements: str
      sample: ["beeper: 2 short -> 1 long"]
    reason:
      description: Why the reader failed.
      returned: when I(result=failed)
      type: str
changed_readers:
  description: "The readers that were changed (in check mode: would be), as C(SELECTOR (NAME));
    a failed task lists them too, since the other readers are still done."
  returned: always
  type: list
  elements: str
  sample: ["usb:1 (USB1)"]
failed_readers:
  description: "The readers that failed, as C(SELECTOR (NAME): REASON); a reader named in
    I(readers) that is not found is one of them."
  returned: when a reader failed
  type: list
  elements: str
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zentrik.readers.plugins.module_utils.zentrikctl import (
    changed_report, common_argument_spec, label, Zentrikctl)


def main():
    options = common_argument_spec()
    options.update(
        template=dict(type="path"),
        remote_src=dict(type="bool", default=False),
        readers=dict(type="raw", default="all"),
        luid=dict(type="raw", default="keep"),
        state=dict(type="str", choices=["applied", "factory"], default="applied"),
        other_type=dict(type="bool", default=False),
    )
    module = AnsibleModule(argument_spec=options, supports_check_mode=True,
                           required_if=[("state", "applied", ["template"])])
    ctl = Zentrikctl(module)
    selectors = reader_selectors(module)
    if module.params["state"] == "factory":
        readers = ctl.factory(selectors, check=module.check_mode)
    else:
        readers = ctl.apply(module.params["template"], selectors, luid_option(module),
                            module.params["other_type"], check=module.check_mode,
                            diff=module._diff)
    finish(module, readers)


def reader_selectors(module):
    """None for every reader, else the list of selectors as given."""
    readers = module.params["readers"]
    if readers == "all":
        return None
    if isinstance(readers, (str, int)):
        readers = [readers]
    if not isinstance(readers, list) or not readers:
        module.fail_json(msg="readers: 'all' or a list of readers (N, usb:N, port:N, luid:N)")
    return [str(r) for r in readers]


def luid_option(module):
    """None to keep each reader's own logical unit id, else the number (0 to 65535)."""
    luid = module.params["luid"]
    if luid in (None, "keep"):
        return None
    try:
        value = int(str(luid), 0)
    except ValueError:
        value = -1
    if not 0 <= value <= 0xFFFF:
        module.fail_json(msg="luid: 'keep' or a number from 0 to 65535, not %r" % (luid,))
    return value


def finish(module, readers):
    """changed when a reader was (or in check mode would be) changed, naming which; failed,
    naming each failed reader and why, when any reader failed (after the others were done),
    still changed when another reader was."""
    result = changed_report(readers)
    diffs = [r.pop("diff") for r in readers if "diff" in r]
    if module._diff:
        result["diff"] = diffs
    failed = ["%s: %s" % (label(r), r["reason"]) for r in readers if r["result"] == "failed"]
    if failed:
        result["failed_readers"] = failed
        msg = "%d of %d readers failed: %s" % (len(failed), len(readers), "; ".join(failed))
        module.fail_json(msg=msg, **result)
    module.exit_json(**result)


if __name__ == "__main__":
    main()
