"""Reads an events file strictly (UTF-8, JSON without raw control characters)
and prints one canonical line per event, for the tests to compare whole:

    ["name", "cat", "ph", {args, keys sorted}] inside-last=yes|no

"inside-last" tells whether the event lies within the span of the last event
of the file (the outermost block, which ends last). A final line says whether
every event has the same integer pid, integer tid and non-negative integer
ts and dur. Exits non-zero when the file is not valid JSON.
"""
import json
import sys

KEYS = {"name", "cat", "ph", "ts", "dur", "pid", "tid", "args"}


def is_count(value):
    return isinstance(value, int) and not isinstance(value, bool) and value >= 0


def main(path):
    with open(path, encoding="utf-8") as stream:
        document = json.load(stream)
    if set(document) != {"traceEvents"} or not isinstance(document["traceEvents"], list):
        print("not an object with traceEvents alone")
        return 1
    events = document["traceEvents"]
    well_formed = all(isinstance(e, dict) and set(e) == KEYS for e in events)
    if not well_formed:
        print("an event lacks keys or has others:", events)
        return 1
    last = events[-1] if events else None
    for event in events:
        inside = last["ts"] <= event["ts"] and event["ts"] + event["dur"] <= last["ts"] + last["dur"]
        line = json.dumps([event["name"], event["cat"], event["ph"], event["args"]], sort_keys=True)
        print(line, "inside-last=" + ("yes" if inside else "no"))
    numbers = all(is_count(e[key]) for e in events for key in ("ts", "dur", "pid", "tid"))
    one_pid = len({e["pid"] for e in events}) <= 1
    print("numbers:", "ok" if numbers and one_pid else "wrong")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
