"""Reads an events file strictly (UTF-8, JSON without raw control characters)
and compares one canonical line per event with the lines of an expected file:

    ["name", "cat", "ph", {args, keys sorted}] inside-last=yes|no

"inside-last" tells whether the event lies within the span of the last event
of the file (the outermost block, which ends last). A final line says whether
every event has the same integer pid, integer tid and non-negative integer
ts and dur, and whether every thread that has events is named, once, by a
metadata event before them. Exits non-zero, showing the difference, when the
file is not valid JSON or its lines are not the expected ones.

    check_events.py EVENTS_FILE EXPECTED_FILE
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from event_files import check, is_count  # noqa: E402

KEYS = {"name", "cat", "ph", "ts", "dur", "pid", "tid", "args"}
NAME_KEYS = {"name", "ph", "pid", "tid", "args"}


def canonical_lines(trace_events):
    named, threads_named_first = set(), True
    for event in trace_events:
        if isinstance(event, dict) and event.get("ph") == "M":
            names_once = event["tid"] not in named and set(event) == NAME_KEYS and event["name"] == "thread_name"
            threads_named_first = threads_named_first and names_once and isinstance(event["args"].get("name"), str)
            named.add(event["tid"])
        elif isinstance(event, dict):
            threads_named_first = threads_named_first and event.get("tid") in named
    events = [e for e in trace_events if not (isinstance(e, dict) and e.get("ph") == "M")]
    well_formed = all(isinstance(e, dict) and set(e) == KEYS for e in events)
    if not well_formed:
        return ["an event lacks keys or has others: " + json.dumps(events)]
    last = events[-1] if events else None
    lines = []
    for event in events:
        inside = last["ts"] <= event["ts"] and event["ts"] + event["dur"] <= last["ts"] + last["dur"]
        line = json.dumps([event["name"], event["cat"], event["ph"], event["args"]], sort_keys=True)
        lines.append(line + " inside-last=" + ("yes" if inside else "no"))
    numbers = all(is_count(e[key]) for e in events for key in ("ts", "dur", "pid", "tid"))
    one_pid = len({e["pid"] for e in events}) <= 1
    lines.append("numbers: " + ("ok" if numbers and one_pid else "wrong"))
    lines.append("threads named: " + ("ok" if threads_named_first else "wrong"))
    return lines


if __name__ == "__main__":
    check(canonical_lines)
