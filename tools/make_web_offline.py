#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Tessel developers
# SPDX-License-Identifier: MIT

"""Writes the site's service worker (SITE/service-worker.js) from
web/service-worker.js: the game's version, the build (the first 16 hex digits
of a SHA-256 over every file's path and bytes) and the list of files to keep.
Run by tools/make-web.sh once the site is complete.

    python3 tools/make_web_offline.py SITE VERSION
"""

import hashlib
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORKER = "service-worker.js"


def site_files(site):
    files = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/")
            if path != WORKER:
                files.append(path)
    return sorted(files)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    site, version = sys.argv[1], sys.argv[2]
    files = site_files(site)
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        with open(os.path.join(site, path), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    with open(os.path.join(ROOT, "web", WORKER)) as f:
        worker = f.read()
    worker = (worker.replace("@VERSION@", version).replace("@BUILD@", digest.hexdigest()[:16])
              .replace("@FILES@", json.dumps(files)))
    with open(os.path.join(site, WORKER), "w") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
