# Copyright 2026 Halvren. All rights reserved.
"""Prepares ansible-test's sanity environments from the system's own Python packages, for
machines that cannot reach the host ansible-test downloads pip from.

ansible-test runs each sanity test that has requirements in a virtual environment of its own
(~/.ansible/test/venv/sanity.TEST/PYTHON/HASH), which it creates and fills with pip unless it is
there already. This makes each one ahead of time, with the system's site packages visible
(Debian: python3-pycodestyle, pylint, yamllint, python3-voluptuous, python3-jinja2,
python3-yaml, python3-packaging), and marks it done, so that ansible-test uses it as it is.
Tests whose packages are not installed are left out and named; run ansible-test with
--skip-test for those.

    prepare-offline.py [--python 3.11] [TEST...]

HOME decides where the environments go, as it does for ansible-test.
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import argparse
import importlib.util
import json
import os
import subprocess
import sys
import venv

from ansible_test._internal.commands.sanity import hash_pip_commands
from ansible_test._internal.constants import SUPPORTED_PYTHON_VERSIONS
from ansible_test._internal.host_configs import NativePythonConfig
from ansible_test._internal.python_requirements import collect_requirements
from ansible_test._internal.util import ANSIBLE_TEST_TARGET_TOOLS_ROOT

# The sanity tests that need packages of their own, with the module each one imports first.
TESTS = {
    "ansible-doc": "jinja2",
    "import.module": "yaml",
    "import.plugin": "jinja2",
    "import": "yaml",
    "integration-aliases": "yaml",
    "pep8": "pycodestyle",
    "pylint": "pylint",
    "runtime-metadata": "voluptuous",
    "validate-modules": "voluptuous",
    "yamllint": "yamllint",
    "changelog": "antsibull_changelog",
}


def environment_path(name, version, python):
    """Where ansible-test looks for the environment of sanity test NAME, as it computes it."""
    minimize = name.startswith("import.")
    commands = collect_requirements(python=python, controller=True, virtualenv=False,
                                    command=None, ansible=False, cryptography=False,
                                    coverage=False, minimize=minimize, sanity=name)
    label = "sanity.%s" % name if commands else "sanity"
    install = json.dumps([command.serialize() for command in commands], indent=4)
    path = os.path.join(os.path.expanduser("~/.ansible/test/venv"), label, version,
                        hash_pip_commands(commands))
    return path, install, bool(commands)


def prepare(name, version, python_path):
    """Creates and marks the environment of one test; False when its packages are missing."""
    module = TESTS[name]
    if importlib.util.find_spec(module) is None:
        print("%s: left out (the Python module %s is not installed)" % (name, module))
        return False
    python = NativePythonConfig(version=version, path=python_path)
    path, install, needs = environment_path(name, version, python)
    if not needs:
        print("%s: needs no packages (ansible-test makes its environment itself)" % name)
        return True
    marker = os.path.join(path, "marker.txt")
    if not os.path.exists(marker):
        venv.EnvBuilder(system_site_packages=True, with_pip=False, clear=True,
                        symlinks=True).create(path)
        with open(os.path.join(path, "meta.install.json"), "w") as f:
            f.write(install)
        yaml = subprocess.run([os.path.join(path, "bin", "python"),
                               os.path.join(ANSIBLE_TEST_TARGET_TOOLS_ROOT, "yamlcheck.py")],
                              check=True, capture_output=True, text=True).stdout
        state = json.loads(yaml)
        with open(os.path.join(path, "meta.yaml.json"), "w") as f:
            json.dump(state["cloader"] if state["yaml"] else None, f)
        with open(marker, "w"):
            pass
    print("%s: %s" % (name, path))
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("--python", default="%d.%d" % sys.version_info[:2])
    parser.add_argument("tests", nargs="*", default=sorted(TESTS))
    args = parser.parse_args()
    if args.python != "%d.%d" % sys.version_info[:2]:
        parser.error("run this script with Python %s itself" % args.python)
    if args.python not in SUPPORTED_PYTHON_VERSIONS:
        parser.error("ansible-test does not support Python %s" % args.python)
    unknown = [t for t in args.tests if t not in TESTS]
    if unknown:
        parser.error("no such sanity test with requirements: %s" % ", ".join(unknown))
    missing = [t for t in args.tests if not prepare(t, args.python, sys.executable)]
    if missing:
        print("skip with: " + " ".join("--skip-test %s" % t.split(".")[0] for t in missing))


if __name__ == "__main__":
    main()
