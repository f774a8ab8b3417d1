"""Reads a timeline file strictly (UTF-8 JSON, an object with traceEvents
alone) and compares a canonical summary of it with an expected file:

    COUNT ["name", "cat", "ph", {args}] in PARENT

one line per kind of event, sorted, where PARENT is the name of the
innermost complete event of the same thread that holds the event ("-" for
none). The tree of each thread is rebuilt from the order in which events
stand (a bracket's event follows those of the brackets inside it) and their
spans. Last come checks that hold for every file:

    threads: N           the threads that have events
    nesting: ok          every thread's complete events nest or are apart
    threads named: ok    each thread is named once, before its events
    numbers: ok          one pid; integer tid, ts and dur, none negative

    check_timeline.py TIMELINE_FILE EXPECTED_FILE
"""
import collections
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from event_files import check, is_count  # noqa: E402


def summary(trace_events):
    named, named_first, numbers, pids = set(), True, True, set()
    by_thread = collections.defaultdict(list)
    for event in trace_events:
        pids.add(event.get("pid"))
        numbers = numbers and is_count(event.get("tid"))
        if event.get("ph") == "M":
            named_first = named_first and event["name"] == "thread_name" and event["tid"] not in named
            named.add(event["tid"])
            continue
        named_first = named_first and event["tid"] in named
        numbers = numbers and is_count(event.get("ts")) and (event["ph"] != "X" or is_count(event.get("dur")))
        by_thread[event["tid"]].append(event)

    kinds = collections.Counter()
    nesting = True
    for events in by_thread.values():
        # Complete events that wait for the event that holds them.
        waiting = []
        parents = {}
        for index, event in enumerate(events):
            begin = event["ts"]
            end = begin + event.get("dur", 0)
            if event["ph"] == "X":
                while waiting and events[waiting[-1]]["ts"] >= begin:
                    child = events[waiting.pop()]
                    nesting = nesting and child["ts"] + child.get("dur", 0) <= end
                    parents[id(child)] = event["name"]
                before = events[waiting[-1]] if waiting else None
                nesting = nesting and (before is None or before["ts"] + before.get("dur", 0) <= begin)
            waiting.append(index)
        for event in events:
            key = json.dumps([event["name"], event["cat"], event["ph"], event.get("args", {})], sort_keys=True)
            kinds[key + " in " + parents.get(id(event), "-")] += 1
    lines = ["%d %s" % (count, kind) for kind, count in sorted(kinds.items())]
    lines.append("threads: %d" % len(by_thread))
    lines.append("nesting: " + ("ok" if nesting else "wrong"))
    lines.append("threads named: " + ("ok" if named_first else "wrong"))
    lines.append("numbers: " + ("ok" if numbers and len(pids) == 1 else "wrong"))
    return lines


if __name__ == "__main__":
    check(summary)
