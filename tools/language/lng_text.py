#!/usr/bin/env python3
"""Converts the language file VORTAN.LNG to and from a plain text listing.

VORTAN.LNG holds one message per line: a readable number, a NUL byte, the text
and a line feed. The loader ignores everything between a line feed and the next
NUL, so the numbers are only there for people reading the file or its diffs.
Editors handle NUL bytes badly, so edit the listing instead:

    lng_text.py export data/VORTAN.LNG > messages.txt    # "NNN|text" lines
    lng_text.py build messages.txt > data/VORTAN.LNG

Then run `vortan-check language data/VORTAN.LNG`.
"""
import sys

MESSAGE_COUNT = 829


def export_listing(lng_path):
    data = open(lng_path, "rb").read()
    texts = []
    for line in data.split(b"\n"):
        if b"\0" in line:
            texts.append(line.split(b"\0")[-1].decode("ascii"))
    for number, text in enumerate(texts):
        sys.stdout.write(f"{number:03d}|{text}\n")


def build_file(listing_path):
    entries = []
    for line_number, line in enumerate(open(listing_path, encoding="ascii"), 1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        number, separator, text = line.partition("|")
        if not separator or int(number) != len(entries):
            sys.exit(f"{listing_path}:{line_number}: expected message {len(entries)}")
        entries.append(text)
    if len(entries) != MESSAGE_COUNT:
        sys.exit(f"{listing_path}: {len(entries)} messages, not {MESSAGE_COUNT}")
    out = sys.stdout.buffer
    for number, text in enumerate(entries):
        out.write(f"{number:03d} ".encode("ascii") + b"\0" + text.encode("ascii") + b"\n")


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("export", "build"):
        sys.exit("usage: lng_text.py export FILE.LNG | build LISTING.TXT")
    (export_listing if sys.argv[1] == "export" else build_file)(sys.argv[2])


if __name__ == "__main__":
    main()
