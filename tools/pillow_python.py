# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Makes sure a tool script runs on a python3 that has Pillow.

A pyenv or venv python in front of Debian's lacks python3-pil; the system
interpreter has it, so the script hands itself over rather than fail.
"""
import os
import sys

SYSTEM_PYTHON = "/usr/bin/python3"


def need_pillow(advice):
    """Returns when Pillow can be imported; otherwise starts the calling
    script again under the system python3, or exits with `advice`."""
    try:
        import PIL  # noqa: F401
        return
    except ImportError:
        pass
    if os.path.exists(SYSTEM_PYTHON) and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON] + sys.argv)
    sys.exit(advice)
