#!/usr/bin/env python3
"""Times a whole program run after run, for the cases that a process's
environment decides, and writes the medians as Google Benchmark writes an
aggregate, so that make_page.py reads them beside the suite's results.

Usage: time_process.py [--fresh PATH]... [--context KEY=VALUE]... OUT.json NAME REPETITIONS -- COMMAND...

COMMAND must print a line "calls N", the calls it made; N is kept with the
times. The processor time of a run is the user and system time of COMMAND
and of every process it waited for (a tracer's own process and threads
included); the elapsed time is the wall clock's. Each PATH (a report, a
recording) is removed before every run and after the last, untimed.
"""

import argparse
import json
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import time


def remove(path):
    if os.path.isdir(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)


def children_seconds():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def run_once(command):
    """(processor seconds, elapsed seconds, calls) of one run of command."""
    processor = children_seconds()
    start = time.perf_counter()
    done = subprocess.run(command, stdout=subprocess.PIPE, text=True, check=False)
    elapsed = time.perf_counter() - start
    processor = children_seconds() - processor
    if done.returncode != 0:
        sys.exit("%s failed with status %d" % (" ".join(command), done.returncode))
    found = re.search(r"^calls (\d+)$", done.stdout, re.MULTILINE)
    if found is None:
        sys.exit("%s printed no line \"calls N\"" % " ".join(command))
    return processor, elapsed, int(found.group(1))


def parse(arguments):
    parser = argparse.ArgumentParser(description="Times a whole program run after run.")
    parser.add_argument("--fresh", action="append", default=[], metavar="PATH",
                        help="removed before every run and after the last")
    parser.add_argument("--context", action="append", default=[], metavar="KEY=VALUE",
                        help="a line of the results' context")
    parser.add_argument("out", metavar="OUT.json")
    parser.add_argument("name", metavar="NAME")
    parser.add_argument("repetitions", metavar="REPETITIONS", type=int)
    parser.add_argument("command", metavar="COMMAND", nargs=argparse.REMAINDER)
    options = parser.parse_args(arguments)
    if options.command[:1] == ["--"]:
        options.command = options.command[1:]
    if not options.command or options.repetitions < 1 or any("=" not in pair for pair in options.context):
        parser.error("a command, at least one repetition, and KEY=VALUE contexts are needed")
    options.context = dict(pair.split("=", 1) for pair in options.context)
    return options


def main(arguments):
    options = parse(arguments)
    processor, elapsed, calls = [], [], set()
    for _ in range(options.repetitions):
        for path in options.fresh:
            remove(path)
        seconds, wall, made = run_once(options.command)
        processor.append(seconds)
        elapsed.append(wall)
        calls.add(made)
    for path in options.fresh:
        remove(path)
    if len(calls) != 1:
        sys.exit("%s made different numbers of calls: %s" % (options.name, sorted(calls)))
    result = {
        "name": options.name + "_median", "run_name": options.name, "run_type": "aggregate",
        "aggregate_name": "median", "repetitions": options.repetitions, "time_unit": "ns", "calls": calls.pop(),
        "cpu_time": statistics.median(processor) * 1e9, "real_time": statistics.median(elapsed) * 1e9,
    }
    with open(options.out, "w", encoding="utf-8") as stream:
        json.dump({"context": options.context, "benchmarks": [result]}, stream, indent=1)
    print("%-36s %8.1f ms processor, %8.1f ms elapsed, %d calls (medians of %d)" % (
        options.name, result["cpu_time"] / 1e6, result["real_time"] / 1e6, result["calls"], options.repetitions))


if __name__ == "__main__":
    main(sys.argv[1:])
