# Copyright 2026 Halvren. All rights reserved.
"""The options and notes every module of zentrik.readers shares (module_utils/zentrikctl.py's
common_argument_spec)."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):
    DOCUMENTATION = r"""
options:
  serial_ports:
    description:
      - The serial ports searched, as C(A-B) (1 to 256); zentrikctl's default is 1-8.
    type: str
  library:
    description:
      - Path of the reader library to load instead of the default one (C(libVantorAPI.so) beside
        zentrikctl, the system's library path, then the simulator's folder).
    type: path
  executable:
    description:
      - Path of zentrikctl on the host; by default it is looked for on the C(PATH).
    type: path
notes:
  - Needs zentrikctl (the C(zentrikctl) package) on the host.
  - The simulated library (package C(vantorsim)) reads C(VANTORSIM_BENCH) and C(VANTORSIM_STATE);
    set them with the C(environment) keyword to use the modules on a simulated bench.
author:
  - Halvren (@halvren)
"""
