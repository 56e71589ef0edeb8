#!/usr/bin/env python3
"""Builds data/VORTAN_<n>.HLP from tools/helpfiles/VORTAN_<n>.txt.

Source form: a line "@<topic> <title>" (digits right after the @) starts the entry of that help topic;
the lines after it, up to the next such line, are its text. Topics must rise;
the entries between two topics are written empty so that every topic keeps
its place in the file. Trailing blank lines of an entry are dropped.

Source lines longer than the viewer's text width are wrapped at spaces: a
line starting with "- " continues two columns further in, any other line at
its own indentation. A topic box shows 70 cells, a full page (entries 0 and 1
of file 1) 76; the wrap leaves two cells of margin.

The help file: each entry is a zero byte, the title line, then the text
lines, every line ended by CR LF.

    build_help.py            rebuild all six files
    build_help.py --check    fail when a committed file differs from its source
"""
import pathlib
import re
import sys

FIRST_TOPIC = {1: 0, 2: 2, 3: 50, 4: 100, 5: 180, 6: 300}
LAST_TOPIC = {1: 1, 2: 49, 3: 99, 4: 179, 5: 299, 6: 449}

TOPIC_HEADER = re.compile(r"@(\d+) (.*)$")
HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parent.parent / "data"


def parse_source(path, file_number):
    entries = {}
    current = None
    for number, line in enumerate(path.read_text(encoding="ascii").splitlines(), 1):
        header = TOPIC_HEADER.match(line)
        if header:
            topic, title = int(header.group(1)), header.group(2)
            if not FIRST_TOPIC[file_number] <= topic <= LAST_TOPIC[file_number]:
                sys.exit(f"{path.name}:{number}: topic {topic} does not belong in this file")
            if current is not None and topic <= current:
                sys.exit(f"{path.name}:{number}: topic {topic} after topic {current}")
            current = topic
            entries[topic] = (title.strip(), [])
        elif current is None:
            if line.strip():
                sys.exit(f"{path.name}:{number}: text before the first topic")
        else:
            entries[current][1].append(line.rstrip())
    return entries


BOX_WRAP = 68
FULL_PAGE_WRAP = 74


def wrap(line, width):
    if len(line) <= width:
        return [line]
    body = line.lstrip(" ")
    indent = " " * (len(line) - len(body))
    hanging = indent + ("  " if body.startswith("- ") else "")
    lines, current = [], indent
    for word in body.split(" "):
        if current.strip() and len(current) + 1 + len(word) > width:
            lines.append(current)
            current = hanging + word
        elif current.strip():
            current += " " + word
        else:
            current += word
    lines.append(current)
    return lines


def build(file_number):
    entries = parse_source(HERE / f"VORTAN_{file_number}.txt", file_number)
    out = bytearray()
    last = max(entries, default=FIRST_TOPIC[file_number])
    for topic in range(FIRST_TOPIC[file_number], last + 1):
        title, lines = entries.get(topic, ("", []))
        while lines and not lines[-1]:
            lines.pop()
        out += b"\0" + title.encode("ascii") + b"\r\n"
        width = FULL_PAGE_WRAP if file_number == 1 else BOX_WRAP
        for line in lines:
            for piece in wrap(line, width):
                out += piece.encode("ascii") + b"\r\n"
    return bytes(out)


def main():
    check = "--check" in sys.argv[1:]
    problems = []
    for file_number in range(1, 7):
        source = HERE / f"VORTAN_{file_number}.txt"
        target = DATA / f"VORTAN_{file_number}.HLP"
        if not source.exists():
            problems.append(f"{source.name} is missing")
            continue
        content = build(file_number)
        if not check:
            target.write_bytes(content)
        elif not target.exists() or target.read_bytes() != content:
            problems.append(f"{target.name} differs from {source.name} (run {pathlib.Path(__file__).name})")
    if problems:
        sys.exit("\n".join(problems))


if __name__ == "__main__":
    main()
