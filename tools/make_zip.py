#!/usr/bin/python3
"""Zips a folder the same way every time.

    python3 tools/make_zip.py ARCHIVE FOLDER

The folder's files go in at the archive's root, sorted by name, each with the
time SOURCE_DATE_EPOCH names (else the last commit's, else 1980-01-01), mode
0644 (0755 for a program) and no other metadata, so the same files make the
same bytes on any machine.
"""
import os
import subprocess
import sys
import time
import zipfile


def fixed_time():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        try:
            epoch = subprocess.run(["git", "log", "-1", "--format=%ct"], capture_output=True,
                                   text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            epoch = ""
    stamp = time.gmtime(int(epoch)) if epoch else time.gmtime(315532800)
    # A zip's clock starts in 1980.
    return max(stamp[:6], (1980, 1, 1, 0, 0, 0))


def main(archive, folder):
    stamp = fixed_time()
    names = []
    for root, _, files in os.walk(folder):
        for name in files:
            names.append(os.path.relpath(os.path.join(root, name), folder))
    temporary = archive + ".new"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as out:
        for name in sorted(names):
            path = os.path.join(folder, name)
            entry = zipfile.ZipInfo(name.replace(os.sep, "/"), date_time=stamp)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3
            mode = 0o755 if os.access(path, os.X_OK) else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            with open(path, "rb") as f:
                out.writestr(entry, f.read())
    os.replace(temporary, archive)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
