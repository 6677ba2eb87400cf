#!/usr/bin/env python3
"""Checks the manual pages against the program: both pages format without a
warning under groff -ww, every option of the option table is in satwatch(1),
and every SATELLIT.INI key the settings reader knows is in satwatch-files(5).

usage: check_manual.py SATWATCH_1 SATWATCH_FILES_5 MAKE_COMPLETION SETTINGS_READER_CPP
(exit status 1 and one line per fault)
"""
import re
import subprocess
import sys


def plain(source):
    """The page's source as words: roff's \\- as '-', font changes dropped."""
    text = source.replace("\\-", "-")
    text = re.sub(r"\\f(\[[A-Z]*\]|[A-Z])", "", text)
    return text


def groff_warnings(page):
    run = subprocess.run(["groff", "-ww", "-man", "-z", page], capture_output=True, text=True)
    return [line for line in run.stderr.splitlines() if line.strip()] + (
        [f"groff exit status {run.returncode}"] if run.returncode else [])


def main(manual, files_manual, make_completion, settings_reader):
    faults = []
    for page in (manual, files_manual):
        faults += [f"{page}: {line}" for line in groff_warnings(page)]

    options = subprocess.run([make_completion, "options"], capture_output=True, text=True,
                             check=True).stdout.split()
    if not options:
        faults.append("the option table gave no options")
    with open(manual, encoding="utf-8") as f:
        text = plain(f.read())
    for option in options:
        if not re.search(re.escape(option) + r"(?![-\w])", text):
            faults.append(f"{manual}: the option {option} is not described")

    with open(settings_reader, encoding="utf-8") as f:
        keys = sorted(set(re.findall(r'key == "([A-Z0-9_]+)"', f.read())))
    if not keys:
        faults.append(f"{settings_reader}: no keys found")
    with open(files_manual, encoding="utf-8") as f:
        text = plain(f.read())
    for key in keys:
        if not re.search(r"(?<![\w])" + re.escape(key) + r"(?![\w])", text):
            faults.append(f"{files_manual}: the SATELLIT.INI key {key} is not described")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
