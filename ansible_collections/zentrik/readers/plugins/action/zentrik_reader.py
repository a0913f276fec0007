# Copyright 2026 Halvren. All rights reserved.
"""Action for zentrik_reader: copies the template from the controller to the host (unless
remote_src is set), then runs the module there with the copied file."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

from ansible.errors import AnsibleError, AnsibleActionFail
from ansible.module_utils.common.text.converters import to_text
from ansible.module_utils.parsing.convert_bool import boolean
from ansible.plugins.action import ActionBase


class ActionModule(ActionBase):
    TRANSFERS_FILES = True

    def run(self, tmp=None, task_vars=None):
        result = super(ActionModule, self).run(tmp, task_vars)
        del tmp  # the connection's own temporary folder is used
        args = self._task.args.copy()
        try:
            template = args.get("template")
            remote = boolean(args.get("remote_src", False), strict=False)
            if template and not remote and args.get("state", "applied") == "applied":
                try:
                    local = self._find_needle("files", template)
                except AnsibleError as e:
                    raise AnsibleActionFail(to_text(e))
                # Keep the file's own name: zentrikctl names the template in its messages.
                dest = self._connection._shell.join_path(
                    self._connection._shell.tmpdir, local.rsplit("/", 1)[-1])
                self._transfer_file(local, dest)
                self._fixup_perms2((self._connection._shell.tmpdir, dest), execute=False)
                args["template"] = dest
                args["remote_src"] = True
            result.update(self._execute_module(module_name="zentrik.readers.zentrik_reader",
                                               module_args=args, task_vars=task_vars))
        finally:
            self._remove_tmp_path(self._connection._shell.tmpdir)
        return result
