#!/usr/bin/env python3
"""Checks that every string and character literal of the program is code page
437 text, the only text the screen draws.

The sources are UTF-8, so any byte above 127 written as it stands inside a
literal is UTF-8 and shows as two or three wrong glyphs ("ä" as "├ñ"); the
program's own umlauts are escapes ("\\x84"). An escape pair that spells a
two-byte UTF-8 letter (\\xC3 then \\x80..\\xBF) is caught the same way.

usage: check_texts.py DIR...   (exit status 1 and one line per fault)
"""
import pathlib
import re
import sys

SOURCE_SUFFIXES = {".cpp", ".h"}
ESCAPE = re.compile(rb"\\x([0-9A-Fa-f]{1,2})")


def literals(data):
    """Yields (line, literal bytes without quotes) for every string and
    character literal outside comments, raw strings included."""
    i, line, n = 0, 1, len(data)
    while i < n:
        c = data[i:i + 1]
        if c == b"\n":
            line += 1
            i += 1
        elif data.startswith(b"//", i):
            end = data.find(b"\n", i)
            i = n if end < 0 else end
        elif data.startswith(b"/*", i):
            end = data.find(b"*/", i + 2)
            end = n if end < 0 else end + 2
            line += data.count(b"\n", i, end)
            i = end
        elif data.startswith(b'R"', i) and (i == 0 or not data[i - 1:i].isalnum()):
            open_paren = data.find(b"(", i + 2)
            delimiter = b")" + data[i + 2:open_paren] + b'"'
            end = data.find(delimiter, open_paren)
            end = n if end < 0 else end
            yield line, data[open_paren + 1:end]
            line += data.count(b"\n", i, end)
            i = end + len(delimiter)
        elif c in (b'"', b"'"):
            # A digit separator (1'000) is no character literal.
            if c == b"'" and i > 0 and data[i - 1:i].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and data[j:j + 1] not in (c, b"\n"):
                j += 2 if data[j:j + 1] == b"\\" else 1
            yield line, data[i + 1:j]
            i = j + 1
        else:
            i += 1


def faults(path):
    data = path.read_bytes()
    for line, text in literals(data):
        if any(b > 127 for b in text):
            yield f"{path}:{line}: a byte above 127 in a literal (UTF-8, not code page 437)"
            continue
        codes = [int(m.group(1), 16) for m in ESCAPE.finditer(text)]
        for first, second in zip(codes, codes[1:]):
            if first == 0xC3 and 0x80 <= second <= 0xBF:
                yield f"{path}:{line}: \\x{first:02X}\\x{second:02X} spells a UTF-8 letter"
                break


def main(folders):
    found = []
    for folder in folders:
        for path in sorted(pathlib.Path(folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES:
                found.extend(faults(path))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
