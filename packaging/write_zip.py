#!/usr/bin/env python3
"""Writes a zip whose bytes depend only on the files put in: names in sorted order, one fixed time on every
entry (the time of the last commit, or SOURCE_DATE_EPOCH when set), fixed attributes, each file deflated at the
highest level or, where that does not make it smaller, stored.

    write_zip.py OUT.zip [--date-from SOURCE_DIR] ENTRY...

An entry is one of
    --file NAME=PATH   the file as it is
    --text NAME=PATH   a UTF-8 text file made Windows text: CRLF line ends and a byte-order mark, so every
                       Notepad shows it right
    --tree NAME=DIR    every file under DIR (names starting with "." left out), under NAME/
NAME is the path inside the zip, with "/" between folders; the folders above each file get entries of their own.
"""
import argparse
import calendar
import os
import subprocess
import sys
import time
import zipfile
import zlib

FALLBACK_DATE = calendar.timegm((2026, 1, 1, 0, 0, 0))
MSDOS_DIRECTORY = 0x10


def source_date(source_dir):
    """Seconds since the epoch for every entry: SOURCE_DATE_EPOCH, else the last commit's time."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    if source_dir:
        try:
            out = subprocess.run(["git", "-C", source_dir, "log", "-1", "--format=%ct"], capture_output=True,
                                 text=True, check=True).stdout.strip()
            if out:
                return int(out)
        except (OSError, subprocess.CalledProcessError, ValueError):
            pass
    return FALLBACK_DATE


def windows_text(data):
    text = data.decode("utf-8")
    if text.startswith("\ufeff"):
        text = text[1:]
    text = text.replace("\r\n", "\n").replace("\n", "\r\n")
    return b"\xef\xbb\xbf" + text.encode("utf-8")


def split_entry(value):
    name, sep, path = value.partition("=")
    if not sep or not name or not path:
        raise SystemExit(f"an entry is NAME=PATH, not {value!r}")
    return name.strip("/"), path


def collect(entries):
    """The zip's files as {name: bytes}; a name given twice is an error, not a silent overwrite."""
    files = {}

    def add(name, data):
        if name in files:
            raise SystemExit(f"{name} is put into the zip twice")
        files[name] = data

    for kind, value in entries:
        name, path = split_entry(value)
        if kind == "tree":
            if not os.path.isdir(path):
                raise SystemExit(f"no folder {path}")
            for folder, subfolders, names in os.walk(path):
                subfolders[:] = [s for s in subfolders if not s.startswith(".")]
                for file_name in names:
                    if file_name.startswith("."):
                        continue
                    full = os.path.join(folder, file_name)
                    relative = os.path.relpath(full, path).replace(os.sep, "/")
                    with open(full, "rb") as f:
                        add(f"{name}/{relative}", f.read())
        else:
            with open(path, "rb") as f:
                data = f.read()
            add(name, windows_text(data) if kind == "text" else data)
    return files


def folders_of(names):
    folders = set()
    for name in names:
        parts = name.split("/")[:-1]
        for i in range(1, len(parts) + 1):
            folders.add("/".join(parts[:i]) + "/")
    return folders


def deflate_helps(data):
    """Whether deflating makes the file smaller (pictures and sounds are compressed already)."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return len(packer.compress(data) + packer.flush()) < len(data)


def write(out_path, files, seconds):
    date_time = time.gmtime(seconds)[:6]
    if date_time[0] < 1980:  # the earliest time a zip holds
        date_time = (1980, 1, 1, 0, 0, 0)
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    temporary = out_path + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for name in sorted(set(files) | folders_of(files)):
            info = zipfile.ZipInfo(name, date_time)
            info.create_system = 0  # MS-DOS attributes, as Windows' own zips have
            if name.endswith("/"):
                info.external_attr = MSDOS_DIRECTORY
                archive.writestr(info, b"")
            else:
                data = files[name]
                info.compress_type = zipfile.ZIP_DEFLATED if deflate_helps(data) else zipfile.ZIP_STORED
                archive.writestr(info, data, compresslevel=9)
    os.replace(temporary, out_path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--date-from", help="a git checkout whose last commit gives the entries' time")
    for kind in ("file", "text", "tree"):
        parser.add_argument(f"--{kind}", action="append", default=[], dest="entries",
                            type=lambda value, kind=kind: (kind, value))
    args = parser.parse_args(argv)
    if not args.entries:
        parser.error("nothing to put into the zip")
    write(args.out, collect(args.entries), source_date(args.date_from))


if __name__ == "__main__":
    main(sys.argv[1:])
