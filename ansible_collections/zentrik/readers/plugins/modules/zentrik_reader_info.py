#!/usr/bin/python
# Copyright 2026 Halvren. All rights reserved.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: zentrik_reader_info
short_description: List the Zentrik card readers of a host and a digest of each one's configuration
version_added: "2.0.0"
description:
  - Runs C(zentrikctl list --json) on the host and returns every reader found, USB readers first,
    then the serial readers on the ports searched.
  - Each reader comes with a digest of its configuration, so that a playbook can tell which tills
    run which configuration without changing anything.
  - With I(template), also returns the digest of that template as a reader of its kind would hold
    it, and whether each reader matches it.
  - Changes nothing; it runs the same in check mode.
options:
  template:
    description:
      - Path of a C(.mag) template on the host to compare the readers with. It is only ever
        read as a file, whatever its name; the task fails when there is no such file.
      - The comparison leaves out the logical unit id, which names a reader rather than
        configures it (M(zentrik.readers.zentrik_reader) keeps each reader's own).
    type: path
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
    support: none
seealso:
  - module: zentrik.readers.zentrik_reader
"""

EXAMPLES = r"""
- name: Which configuration does each till run?
  zentrik.readers.zentrik_reader_info:
  register: found

- name: Show the readers whose configuration is not the front-desk template
  zentrik.readers.zentrik_reader_info:
    template: /etc/zentrik/front-desk.mag
  register: audit

- name: Fail a till whose readers do not all match
  ansible.builtin.assert:
    that: audit.readers | rejectattr('matches') | list | length == 0
    fail_msg: "{{ audit.readers | rejectattr('matches') | map(attribute='selector') | list }}"
"""

RETURN = r"""
readers:
  description: The readers found, in the order of C(zentrikctl list).
  returned: always
  type: list
  elements: dict
  contains:
    position:
      description: The reader's number in the list (the selector C(N)).
      type: int
      sample: 1
    selector:
      description: A selector naming this reader for zentrikctl and M(zentrik.readers.zentrik_reader)
        (C(usb:N) or C(port:N)).
      type: str
      sample: usb:1
    kind:
      description: C(usb) or C(serial).
      type: str
      sample: usb
    name:
      description: The port name the library reports.
      type: str
      sample: USB1
    luid:
      description: The reader's logical unit id.
      type: int
      sample: 11
    firmware:
      description: The firmware version.
      type: str
      sample: "2.1.3"
    model:
      description: The model text; empty when the reader reports none.
      type: str
      sample: ZR-110 USB keyboard reader
    digest:
      description: Digest of the reader's configuration, logical unit id left out; two readers
        of one kind with equal digests hold the same configuration.
      type: str
      sample: 1901f8f8a1...
    matches:
      description: Whether the reader's digest is I(template_digest).
      returned: when I(template) is given
      type: bool
template_digest:
  description: The digest of I(template), as a reader of the template's kind would hold it.
  returned: when I(template) is given
  type: str
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.zentrik.readers.plugins.module_utils.zentrikctl import (
    common_argument_spec, Zentrikctl)


def main():
    options = common_argument_spec()
    options.update(template=dict(type="path"))
    module = AnsibleModule(argument_spec=options, supports_check_mode=True)
    ctl = Zentrikctl(module)
    readers = ctl.list_readers()
    result = dict(changed=False, readers=readers)
    template = module.params["template"]
    if template:
        digest = ctl.template_digest(template)
        result["template_digest"] = digest
        for r in readers:
            r["matches"] = r.get("digest") == digest
    module.exit_json(**result)


if __name__ == "__main__":
    main()
