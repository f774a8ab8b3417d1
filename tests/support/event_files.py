"""What the readers of events files share: the strict reading of a file
and the comparison of a summary of it with an expected file."""
import difflib
import json
import sys


def is_count(value):
    return isinstance(value, int) and not isinstance(value, bool) and value >= 0


def read_events(path):
    """The events of the file at `path`, read strictly as UTF-8 JSON, or
    None when it is not an object with traceEvents alone."""
    with open(path, encoding="utf-8") as stream:
        document = json.load(stream)
    if set(document) != {"traceEvents"} or not isinstance(document["traceEvents"], list):
        return None
    return document["traceEvents"]


def check(summary):
    """The main of a reader, given `summary`, which makes the lines of an
    events file (a list of events, or None): exits 0 when they are those of
    the expected file, else shows the difference and exits 1.

        READER.py EVENTS_FILE EXPECTED_FILE
    """
    path, expected_path = sys.argv[1], sys.argv[2]
    events = read_events(path)
    lines = summary(events) if events is not None else ["not an object with traceEvents alone"]
    with open(expected_path, encoding="utf-8") as stream:
        expected = stream.read().splitlines()
    if lines == expected:
        sys.exit(0)
    sys.stdout.writelines(line + "\n" for line in difflib.unified_diff(expected, lines, "expected", path, lineterm=""))
    sys.exit(1)
