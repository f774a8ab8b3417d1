#!/usr/bin/env python3
"""Turns the JSON results of the benchmark suite into docs/benchmarks.md.

Usage: make_page.py RESULTS.json [MORE.json ...] > docs/benchmarks.md

Each target compares the median CPU time of one case of the library with
the median of its peer or floor measured in the same run, or a figure made
from cases: the elapsed time per call that a configuration of the call tree
adds (results of bench/time_process.py), the time per byte of a line. A case
that was not run (a subsystem, spdlog or uftrace missing) shows as such.
"""

import json
import sys

# (what is measured, the library's case or figure, the case or figure it is
# held against, the largest ratio allowed, whether the library's case must
# not allocate). Held against None, the bound is a time in nanoseconds.
TARGETS = [
    ("not shown: text", "Trace/NotShown/Text", "Spdlog/DisabledLevel", 1.0, True),
    ("not shown: number", "Trace/NotShown/Number", "Spdlog/DisabledLevel", 1.0, True),
    ("not shown: a line `text << int << endl`", "Trace/NotShown/Line", "Spdlog/DisabledLevel", 0.5, True),
    ("not shown: printf", "Trace/NotShown/Printf", "Spdlog/DisabledLevel", 1.0, True),
    ("not shown: a step, no report", "Trace/NotShown/Step", "Spdlog/DisabledLevelTwice", 1.0, True),
    ("shown line `text << int << endl`, file", "Trace/Shown/Line", "Spdlog/ThreadSafeLine", 0.6, True),
    ("shown line `text << int << endl`, file", "Trace/Shown/Line", "Floor/FwriteLine", 2.0, True),
    ("shown line `format(\"{} {}\\n\", text, int)`, file", "Trace/Shown/Format", "Spdlog/ThreadSafeLine", 1.0,
     True),
    ("not shown: `format(\"{} {}\\n\", text, int)`", "Trace/NotShown/Format", "Spdlog/DisabledLevel", 1.0, True),
    ("a line at depth 1,000 against depth 10, per byte", "Trace/Shown/Depth/1000 per byte",
     "Trace/Shown/Depth/10 per byte", 1.3, False),
    ("a step opened and closed, shown", "Trace/Shown/Step", "Floor/FputsTwoLines", 1.5, False),
    ("`RecordProfile` per sample, 10,000 pairs against 10", "Trace/RecordProfile/10000",
     "Trace/RecordProfile/10", 2.0, False),
    ("call tree: a profiled bracket, per call", "CallTree/Profiling per call", "CallTree/Uftrace per call",
     1.0, False),
    ("call tree: a bracket with coverage and profiling, per call", "CallTree/CoverageAndProfiling per call",
     "CallTree/Uftrace per call", 2.0, False),
    ("call tree: a bracket on the timeline, per call, over the same bracket without events",
     "CallTree/Timeline per call", None, 100.0, False),
    ("a counter block, blocks not active", "Counters/Block", "Floor/BlockParts", 1.3, False),
    ("`Push` then `Pop`, two parameters, channel not active", "Info/PushPop", "Floor/VectorCopy", 2.0, False),
    ("`GetMessage`, catalog loaded", "Info/GetMessage", "Floor/MapLookup", 2.0, False),
]

# What the library's cases do, where their name does not say it all.
CASES = {
    "Trace/NotShown/Line": "`text << int << endl` on a channel that is not shown",
    "Trace/NotShown/Step": "a step opened and closed on a channel that is not shown, no report file",
    "Trace/Shown/Line": "`text << int << endl` on a shown channel with a file destination, no bracket open",
    "Trace/Shown/Depth/10": "the same line inside 10 open brackets",
    "Trace/Shown/Depth/1000": "the same line inside 1,000 open brackets",
    "Trace/Shown/Step": "a step opened and closed on a shown channel: its opening and closing line",
    "Trace/Shown/Format": "`format(FMT_STRING(\"{} {}\\n\"), text, int)` on a shown channel with a file destination "
                          "(PLMTeskFormat.h, fmt)",
    "Trace/NotShown/Format": "the same on a channel that is not shown: nothing is formatted",
    "Trace/RecordProfile/10": "a step closed on a hidden channel with profiling on, 10 functions in turn",
    "Trace/BuildChannel/MegabyteActivation":
        "a channel built and destroyed while `KOR_TRACE` holds a megabyte of entries (read once per value)",
    "Trace/CoverageAndProfile/10/iterations:1048576":
        "the same with coverage on too: each step also writes its coverage line to the report",
}

# What each peer and floor case stands for.
REFERENCES = {
    "Spdlog/DisabledLevel": "spdlog `debug(\"{} {}\", text, n)` on a logger at level info",
    "Spdlog/DisabledLevelTwice":
        "two such calls, as a bracket's two lines: `debug(\"{}() {{\", f)` and `debug(\"}}\")`",
    "Spdlog/ThreadSafeLine": "spdlog `info(\"{} {}\", text, n)`, basic_file_sink_mt, the same bytes",
    "Spdlog/Line": "the same on basic_file_sink_st, the single-threaded sink (for reference)",
    "Floor/FwriteLine": "one `fwrite` of the same line to a FILE* on a regular file",
    "Floor/FputsTwoLines": "two `fputs` calls: the opening and the closing line",
    "Floor/KorThreadClock": "one `KorThreadClock()` reading (the calling thread's processor time)",
    "Floor/KorClock": "one `KorClock()` reading (the process's processor time)",
    "Floor/KorGetTickCount": "one `KorGetTickCount()` reading (elapsed milliseconds)",
    "Floor/clock": "one standard `clock()` reading",
    "Floor/BlockParts": "a block's timer readings and its two allocations, kept as the block keeps them",
    "Floor/VectorCopy": "the same record copied into a `std::vector` and back out",
    "Floor/MapLookup": "a `std::unordered_map` look-up of the message and the parameter insertion",
}

# The whole-process runs of the call tree (bench/calltree), and the figures
# per call made from them: (figure, run, the run it is held against, what it
# stands for).
CALL_TREE = [
    ("CallTree/Profiling per call", "CallTree/Profiling", "CallTree/Hidden",
     "a step in every function, `ZUX_TRACE_REPORT` and `ZUX_TRACE_TIME=NoCoverage`, against the channel "
     "hidden and no report"),
    ("CallTree/CoverageAndProfiling per call", "CallTree/CoverageAndProfiling", "CallTree/Hidden",
     "the same with `ZUX_TRACE_TIME=1`: a coverage line for every bracket, and profiling"),
    ("CallTree/Timeline per call", "CallTree/Timeline", "CallTree/HiddenQuarter",
     "a step in every function and `ZUX_TRACE_EVENTS`: a complete event for every bracket, written to a "
     "file, against the same without events, both over a quarter of the walks"),
    ("CallTree/Uftrace per call", "CallTree/Uftrace", "CallTree/DoNothingHooks",
     "the tree built with `-finstrument-functions`, under `uftrace record`, against the C library's "
     "hooks that do nothing"),
]

# Cases whose time per byte of the line they write is held against another's.
PER_BYTE = ["Trace/Shown/Depth/10", "Trace/Shown/Depth/1000"]

# Cases measured by their counters rather than their time: (case, what it
# does, how its result reads).
LOAD = [
    ("Load/TenMillionLines/iterations:1", "ten million lines `text << int << endl` to a file",
     lambda run: "heap growth %.1f KB, peak resident growth %.0f KB, %.2f M lines/s" % (
         run["heap_growth_kb"], run["peak_rss_growth_kb"], run["items_per_second"] / 1e6)),
    ("Load/MillionPushesThenPops/iterations:1", "a million infos pushed, then all popped",
     lambda run: "heap %.0f MB after the pushes, %.1f KB more than before after the pops" % (
         run["heap_after_pushes_mb"], run["heap_after_pops_kb"])),
    ("Threads/Lines/real_time/threads:8", "8 threads writing lines on one channel to one file",
     lambda run: "%.2f M lines/s" % (run["items_per_second"] / 1e6)),
    ("Spdlog/ThreadsLines/real_time/threads:8", "8 threads writing the same lines, spdlog `basic_file_sink_mt`",
     lambda run: "%.2f M lines/s" % (run["items_per_second"] / 1e6)),
]

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(paths):
    """Medians (CPU ns, allocations per iteration, error) by case, and the context."""
    medians, errors, context = {}, {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as stream:
            data = json.load(stream)
        for key, value in data.get("context", {}).items():
            context.setdefault(key, value)
        for run in data.get("benchmarks", []):
            name = run.get("run_name", run["name"])
            if run.get("error_occurred"):
                errors[name] = run.get("error_message", "error")
                continue
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            context.setdefault("repetitions", run.get("repetitions"))
            factor = UNITS[run.get("time_unit", "ns")]
            cpu = run["cpu_time"] * factor
            medians[name] = {"cpu": cpu, "real": run["real_time"] * factor, "time": cpu,
                             "allocs": run.get("allocs"), "run": run}
    return medians, errors, context


def derive(medians):
    """The figures made from cases: per call of the call tree, per byte of a line.

    A figure's "time" is what its target compares: the elapsed time per call
    for the call tree, the CPU time per byte for a line."""
    figures = {}
    for figure, run, baseline, _ in CALL_TREE:
        if run in medians and baseline in medians:
            # Per call of each run: a run may make fewer calls than its baseline.
            calls, baseline_calls = medians[run]["run"]["calls"], medians[baseline]["run"]["calls"]
            cpu, real = (medians[run][key] / calls - medians[baseline][key] / baseline_calls
                         for key in ("cpu", "real"))
            figures[figure] = {"cpu": cpu, "real": real, "time": real, "allocs": None}
    for case in PER_BYTE:
        if case in medians:
            size = medians[case]["run"]["line_bytes"]
            cpu = medians[case]["cpu"] / size
            figures[case + " per byte"] = {"cpu": cpu, "real": medians[case]["real"] / size, "time": cpu,
                                           "allocs": None, "bytes": size}
    return figures


def show_time(nanoseconds):
    if nanoseconds >= 1e6:
        return "%.2f ms" % (nanoseconds / 1e6)
    if nanoseconds >= 1e3:
        return "%.2f µs" % (nanoseconds / 1e3)
    return "%.2f ns" % nanoseconds


def show_allocs(allocs):
    if allocs is None:
        return "–"
    return "%.0f" % allocs if allocs == int(allocs) else "%.4g" % allocs


def case_time(medians, errors, name, key="time"):
    if name in medians:
        return show_time(medians[name][key])
    if name in errors:
        return "error: " + errors[name]
    return "not run"


def ratio(medians, subject, reference):
    if subject in medians and reference in medians:
        return "%.2f×" % (medians[subject]["time"] / medians[reference]["time"])
    return "–"


def main(paths):
    medians, errors, context = load(paths)
    figures = dict(medians)
    figures.update(derive(medians))
    uftrace = context.get("uftrace")
    bound = context.get("thread clock bound us", "?")
    lines = [
        "# Benchmarks",
        "",
        "Generated by `bench/run` from one run of the suite under `bench/`; do not edit by hand.",
        "Each ratio divides the library's median CPU time by that of its peer or floor,",
        "measured in the same run on the same machine (the call tree's figures: see below).",
        "",
        "- Machine: %s cores at %s MHz" % (context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?")),
        "- Compiler: %s, build type %s" % (context.get("compiler", "?"), context.get("build type", "?")),
        "- spdlog: %s" % context.get("spdlog", "?"),
        "- uftrace: %s" % (uftrace or "not installed"),
        "- Run on: %s" % context.get("date", "?"),
        "- Repetitions of each case: %s; the times are their medians" % context.get("repetitions", "?"),
        "",
        "## Targets",
        "",
        "| What | Library | Against | Ratio | Target | Allocations | Met |",
        "| --- | --- | --- | --- | --- | --- | --- |",
    ]
    missed = []
    for title, subject, reference, factor, no_allocs in TARGETS:
        if reference is None:
            lines.append(bounded_row(title, subject, factor, figures, errors, missed))
            continue
        met = "not run"
        if subject in figures and reference in figures:
            ok = figures[subject]["time"] <= factor * figures[reference]["time"]
            allocs = figures[subject]["allocs"]
            if no_allocs and allocs is not None and allocs > 0:
                ok = False
            met = "yes" if ok else "**no**"
            if not ok:
                missed.append("%s, against `%s`" % (title, reference))
        allocs = show_allocs(figures[subject]["allocs"]) if subject in figures else "–"
        target = "≤ %.1f×%s" % (factor, ", no allocation" if no_allocs else "")
        lines.append("| %s | `%s` %s | `%s` %s | %s | %s | %s | %s |" % (
            title, subject, case_time(figures, errors, subject), reference, case_time(figures, errors, reference),
            ratio(figures, subject, reference), target, allocs, met))
    lines += [
        "",
        "Allocations are the calls of the global `operator new` per iteration, counted by the",
        "benchmark binary (`bench/CountingAllocator.cpp`); memory taken with `malloc` directly,",
        "such as a counter unit's name copy, is not counted.",
        "",
        "A shown line is held against spdlog's thread-safe file logger (`basic_file_sink_mt`), the one",
        "a program with threads would pick: the library's channels are safe under threads. The",
        "single-threaded sink (`Spdlog/Line`) is kept for reference: %s, a ratio of %s." % (
            case_time(figures, errors, "Spdlog/Line"), ratio(figures, "Trace/Shown/Line", "Spdlog/Line")),
        "",
        "A `RecordProfile` sample is filed by closing a step on a hidden channel, in a second run",
        "with `ZUX_TRACE_REPORT` and `ZUX_TRACE_TIME=NoCoverage` set at load: each sample also",
        "costs the step's two `KorThreadClock()` readings. `Trace/CoverageAndProfile` is the same step",
        "in a third run, with `ZUX_TRACE_TIME=1`. A counter block costs two `KorClock()` and two",
        "readings of the monotonic clock, which its floor makes too.",
        "",
        "## How brackets read the clock",
        "",
        "A bracket's time is the processor time of the calling thread, in milliseconds, read with",
        "`KorThreadClock()` (`platform/include/KorTime.h`) when the step opens and when it closes. The",
        "thread's time is asked of the system (`clock_gettime(CLOCK_THREAD_CPUTIME_ID)`, a system",
        "call; `GetThreadTimes` on Windows) only when the timeline's clock, read without entering the",
        "kernel (the processor's time-stamp counter where it runs at a constant rate, else the",
        "monotonic clock), shows that more than %s µs (`KOR_THREAD_CLOCK_BOUND_US`) passed since the" % bound,
        "thread last asked; otherwise its last reading serves. A reading is never more than %s µs" % bound,
        "behind, and costs `Floor/KorThreadClock`, %s, against %s for `Floor/KorClock`, the" % (
            case_time(figures, errors, "Floor/KorThreadClock"), case_time(figures, errors, "Floor/KorClock")),
        "process's processor time asked of the system at every reading (the summary's total).",
        "",
    ]
    lines += described_cases("The library's cases", CASES, figures, errors)
    lines += [
        "",
        "A line's cost per byte divides its time by its length, header included:",
        "",
        "| Case | Bytes of the line | CPU time per byte |",
        "| --- | --- | --- |",
    ]
    for case in PER_BYTE:
        figure = figures.get(case + " per byte")
        size = "%d" % figure["bytes"] if figure else "–"
        lines.append("| `%s` | %s | %s |" % (case, size, case_time(figures, errors, case + " per byte")))
    lines += [""] + described_cases("Peers and floors", REFERENCES, figures, errors)
    lines += call_tree_section(figures, errors, uftrace)
    lines += [
        "",
        "## Load and threads",
        "",
        "Memory is the heap in use as the C library counts it (`mallinfo2`), before and after the work,",
        "and the growth of the process's peak resident size: what the library holds, whatever the",
        "allocator keeps from the system.",
        "",
        "| Case | What it does | Result |",
        "| --- | --- | --- |",
    ]
    for name, what, show in LOAD:
        result = show(medians[name]["run"]) if name in medians else case_time(medians, errors, name)
        lines.append("| `%s` | %s | %s |" % (name, what, result))
    lines += [
        "",
        "## Every case",
        "",
        "| Case | Median CPU time | Allocations per iteration |",
        "| --- | --- | --- |",
    ]
    for name in sorted(set(medians) | set(errors)):
        allocs = show_allocs(medians[name]["allocs"]) if name in medians else "–"
        lines.append("| `%s` | %s | %s |" % (name, case_time(medians, errors, name), allocs))
    if missed:
        lines += ["", "Missed in this run: " + "; ".join(missed) + "."]
    sys.stdout.write("\n".join(lines) + "\n")
    return 1 if errors else 0


def bounded_row(title, subject, bound, figures, errors, missed):
    """The row of a target that is a time rather than a ratio."""
    met = "not run"
    if subject in figures:
        ok = figures[subject]["time"] <= bound
        met = "yes" if ok else "**no**"
        if not ok:
            missed.append("%s, against %.0f ns" % (title, bound))
    return "| %s | `%s` %s | – | – | ≤ %.0f ns | – | %s |" % (
        title, subject, case_time(figures, errors, subject), bound, met)


def described_cases(title, described, figures, errors):
    """A section: a table of cases, what each does and its median time."""
    lines = ["## " + title, "", "| Case | What it does | Median CPU time |", "| --- | --- | --- |"]
    for name, what in described.items():
        lines.append("| `%s` | %s | %s |" % (name, what, case_time(figures, errors, name)))
    return lines


def call_tree_section(figures, errors, uftrace):
    runs = [run for _, run, _, _ in CALL_TREE] + [baseline for _, _, baseline, _ in CALL_TREE]
    calls = next((figures[run]["run"]["calls"] for run in runs if run in figures), None)
    repetitions = next((figures[run]["run"]["repetitions"] for run in runs if run in figures), "?")
    lines = [
        "",
        "## The call tree beside uftrace",
        "",
        "`bench/calltree/CallTree.cpp` is a tree of distinct functions, each kept out of line, walked",
        "again and again: %s calls a run. It is built twice: with a `PLMTeskTraceStep` in every" % (
            "{:,}".format(calls) if calls else "?"),
        "function (`plmtesk_calltree_steps`), and bare at `-finstrument-functions`",
        "(`plmtesk_calltree_instrumented`), which calls the C library's hooks that do nothing unless",
        "uftrace, recording, brings its own. `bench/time_process.py` runs each program whole, %s times" % repetitions,
        "in each configuration, and takes the medians; a figure per call is a run's time less that of",
        "the run it is held against, over the calls, so the start of the process and what each run",
        "does at its end (the summary, the recording's last writes) count too.",
        "",
        "The targets compare elapsed time: the library profiles in the program's thread, while",
        "uftrace also records from a process and threads of its own, on other cores; on Linux the",
        "timeline's JSON is composed and written by the library's writer thread. Their processor",
        "time, which counts that work too, is shown for reference.",
        "",
    ]
    if uftrace is None:
        lines += ["uftrace was not installed for this run: the tree was not recorded beside it, and its",
                  "targets show as not run.", ""]
    lines += [
        "| Figure | What it stands for | Elapsed per call | Processor time per call |",
        "| --- | --- | --- | --- |",
    ]
    for figure, _, _, what in CALL_TREE:
        lines.append("| `%s` | %s | %s | %s |" % (figure, what, case_time(figures, errors, figure, "real"),
                                                 case_time(figures, errors, figure, "cpu")))
    lines += [
        "",
        "| Run | Median elapsed | Median processor time |",
        "| --- | --- | --- |",
    ]
    for run in dict.fromkeys(runs):
        lines.append("| `%s` | %s | %s |" % (run, case_time(figures, errors, run, "real"),
                                           case_time(figures, errors, run, "cpu")))
    return lines


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
