#!/usr/bin/env python3
"""Checks that every source file under src/ includes only from its own layer or
from the layers below it, as docs/ARCHITECTURE.md draws them.

usage: check_layers.py SRC_DIR   (exit status 1 and one line per fault)
"""
import pathlib
import re
import sys

# What each folder may include besides itself. The model (core, config,
# elements) sees no program state and no screen; the data files' readers
# (config) sit below the element sets, which read their types. The map draws on the graphics surface with the model's numbers.
# The rotator's model (its settings, plans and output) sits below the program
# state, which keeps its record; the shell drives it from the state.
ALLOWED = {
    "platform": set(),
    "core": {"platform"},
    "config": {"core", "platform"},
    "elements": {"config", "core", "platform"},
    "radio": {"core", "platform"},
    "map": {"core", "platform"},
    "rotator": {"config", "core", "platform"},
    "station": {"config", "core", "elements", "platform", "radio", "rotator"},
    "state": {"config", "radio", "core", "elements", "map", "platform", "rotator", "station"},
    "ui": {"config", "radio", "core", "elements", "platform", "state"},
    "dialogs": {"config", "radio", "core", "elements", "platform", "rotator", "state", "ui"},
    "editor": {"config", "radio", "core", "elements", "platform", "state", "ui"},
    "shell": {"config", "core", "dialogs", "editor", "elements", "map", "platform", "radio",
              "rotator", "state", "station", "ui"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def faults(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        layer = path.relative_to(src).parts[0]
        if layer not in ALLOWED:
            if len(path.relative_to(src).parts) > 1:
                yield f"{path.relative_to(src)}: folder '{layer}' has no place in the layer table"
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or "/" not in match.group(1):
                continue
            target = match.group(1).split("/")[0]
            if target == layer or target in ALLOWED[layer]:
                continue
            if target not in ALLOWED and not (src / match.group(1)).exists():
                continue  # not one of ours (a library header with a folder)
            yield (f"{path.relative_to(src)}:{number}: {layer} includes \"{match.group(1)}\" "
                   f"from the layer {target}")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = pathlib.Path(sys.argv[1])
    found = list(faults(src))
    for fault in found:
        print(fault)
    if found:
        print(f"{len(found)} include(s) against the layers", file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
