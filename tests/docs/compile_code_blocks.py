#!/usr/bin/env python3
"""Compiles every C++ code block of the given Markdown files on its own.

A block fenced with ```cpp is a translation unit as a reader would paste it
into a file: it must compile without anything around it. Each block is
written to the work directory, named after its page and first line, and
compiled with the command given after "--", to which the block's file is
appended. Fails naming every block that does not compile.

  compile_code_blocks.py [--missing HEADER]... WORKDIR PAGE.md|DIRECTORY... -- c++ -std=c++17 -fsyntax-only -I...

A block that includes a HEADER said to be missing (one of an optional
library that is not installed) is left out, and counted apart.

A directory stands for every Markdown page in it, as it is when the check
runs.
"""
import os
import re
import subprocess
import sys


def code_blocks(page):
    """(first line number, text) of each ```cpp block of `page`. A block
    of another language or none that includes a header is C++ too, marked
    wrongly: that fails, so that no C++ block escapes the check."""
    blocks = []
    lines = open(page, encoding="utf-8").read().split("\n")
    start = None
    for number, line in enumerate(lines, 1):
        fence = re.fullmatch(r"```(\w*)\s*", line)
        if start is None and fence:
            start, language, body = number + 1, fence.group(1), []
        elif start is not None and line.startswith("```"):
            if language == "cpp":
                blocks.append((start, "\n".join(body) + "\n"))
            elif any(text.startswith("#include") for text in body):
                sys.exit(f"{page}:{start - 1}: a C++ code block must be marked ```cpp")
            start = None
        elif start is not None:
            body.append(line)
    if start is not None:
        sys.exit(f"{page}:{start - 1}: code block without its closing fence")
    return blocks


def main(argv):
    separator = argv.index("--")
    arguments, command = argv[1:separator], argv[separator + 1:]
    missing = []
    while arguments[:1] == ["--missing"]:
        missing.append(arguments[1])
        arguments = arguments[2:]
    workdir = arguments[0]
    pages = []
    for path in arguments[1:]:
        if os.path.isdir(path):
            pages += sorted(os.path.join(path, name) for name in os.listdir(path) if name.endswith(".md"))
        else:
            pages.append(path)
    os.makedirs(workdir, exist_ok=True)
    failed = []
    count = 0
    left_out = 0
    for page in pages:
        for line, text in code_blocks(page):
            if any(f'#include "{header}"' in text for header in missing):
                left_out += 1
                continue
            count += 1
            name = f"{os.path.splitext(os.path.basename(page))[0]}_{line}.cpp"
            source = os.path.join(workdir, name)
            with open(source, "w", encoding="utf-8") as out:
                out.write(f'#line {line} "{page}"\n' + text)
            result = subprocess.run(command + [source], capture_output=True, text=True)
            if result.returncode != 0:
                failed.append(f"{page}:{line}")
                sys.stderr.write(result.stdout + result.stderr)
    print(f"{count} code blocks, {len(failed)} failed, {left_out} left out for a missing header")
    for block in failed:
        print(f"does not compile: {block}")
    return 1 if failed or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
