#!/usr/bin/env python3
"""Turns the JSON results of the benchmark suite into docs/benchmarks.md.

Usage: make_page.py RESULTS.json [MORE.json ...] > docs/benchmarks.md

Each target compares the median CPU time of one case of the library with
the median of its peer or floor measured in the same run. A case that was
not run (a subsystem or spdlog missing from the build) shows as such.
"""

import json
import sys

# (what is measured, the library's case, the case it is held against, the
# largest ratio allowed, whether the library's case must not allocate)
TARGETS = [
    ("not shown: text", "Trace/NotShown/Text", "Spdlog/DisabledLevel", 1.0, True),
    ("not shown: number", "Trace/NotShown/Number", "Spdlog/DisabledLevel", 1.0, True),
    ("not shown: printf", "Trace/NotShown/Printf", "Spdlog/DisabledLevel", 1.0, True),
    ("not shown: a step", "Trace/NotShown/Step", "Spdlog/DisabledLevel", 1.0, True),
    ("shown line `text << int << endl`, file", "Trace/Shown/Line", "Spdlog/Line", 1.0, True),
    ("shown line `text << int << endl`, file", "Trace/Shown/Line", "Floor/FwriteLine", 2.0, True),
    ("a step opened and closed, shown", "Trace/Shown/Step", "Floor/FwriteTwoLines", 2.0, False),
    ("`RecordProfile` per sample, 10,000 pairs against 10", "Trace/RecordProfile/10000",
     "Trace/RecordProfile/10", 2.0, False),
    ("a counter block, blocks not active", "Counters/Block", "Floor/BlockParts", 1.3, False),
    ("`Push` then `Pop`, two parameters, channel not active", "Info/PushPop", "Floor/VectorCopy", 2.0, False),
    ("`GetMessage`, catalog loaded", "Info/GetMessage", "Floor/MapLookup", 2.0, False),
]

# What each peer and floor case stands for.
REFERENCES = {
    "Spdlog/DisabledLevel": "spdlog `debug(\"{} {}\", text, n)` on a logger at level info",
    "Spdlog/Line": "spdlog `info(\"{} {}\", text, n)`, basic_file_sink_st, the same bytes",
    "Floor/FwriteLine": "one `fwrite` of the same line to a FILE* on a regular file",
    "Floor/FwriteTwoLines": "two `fwrite` calls: the opening and the closing line",
    "Floor/KorClock": "one `KorClock()` reading (processor time)",
    "Floor/KorGetTickCount": "one `KorGetTickCount()` reading (elapsed milliseconds)",
    "Floor/clock": "one standard `clock()` reading",
    "Floor/BlockParts": "a block's timer readings and its two allocations, kept as the block keeps them",
    "Floor/VectorCopy": "the same record copied into a `std::vector` and back out",
    "Floor/MapLookup": "a `std::unordered_map` look-up of the message and the parameter insertion",
}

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
        context = context or dict(data.get("context", {}))
        for run in data.get("benchmarks", []):
            name = run.get("run_name", run["name"])
            if run.get("error_occurred"):
                errors[name] = run.get("error_message", "error")
                continue
            if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
                continue
            context.setdefault("repetitions", run.get("repetitions"))
            factor = UNITS[run.get("time_unit", "ns")]
            medians[name] = {"cpu": run["cpu_time"] * factor, "real": run["real_time"] * factor,
                             "allocs": run.get("allocs"), "run": run}
    return medians, errors, context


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


def case_time(medians, errors, name):
    if name in medians:
        return show_time(medians[name]["cpu"])
    if name in errors:
        return "error: " + errors[name]
    return "not run"


def main(paths):
    medians, errors, context = load(paths)
    lines = [
        "# Benchmarks",
        "",
        "Generated by `bench/run` from one run of the suite under `bench/`; do not edit by hand.",
        "Each ratio divides the library's median CPU time by that of its peer or floor,",
        "measured in the same run on the same machine.",
        "",
        "- Machine: %s cores at %s MHz" % (context.get("num_cpus", "?"), context.get("mhz_per_cpu", "?")),
        "- Compiler: %s, build type %s" % (context.get("compiler", "?"), context.get("build type", "?")),
        "- spdlog: %s" % context.get("spdlog", "?"),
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
        subject_time = case_time(medians, errors, subject)
        reference_time = case_time(medians, errors, reference)
        ratio, met = "–", "not run"
        if subject in medians and reference in medians:
            value = medians[subject]["cpu"] / medians[reference]["cpu"]
            ratio = "%.2f×" % value
            ok = value <= factor
            allocs = medians[subject]["allocs"]
            if no_allocs and allocs is not None and allocs > 0:
                ok = False
            met = "yes" if ok else "**no**"
            if not ok:
                missed.append(title)
        allocs = show_allocs(medians[subject]["allocs"]) if subject in medians else "–"
        target = "≤ %.1f×%s" % (factor, ", no allocation" if no_allocs else "")
        lines.append("| %s | `%s` %s | `%s` %s | %s | %s | %s | %s |" % (
            title, subject, subject_time, reference, reference_time, ratio, target, allocs, met))
    lines += [
        "",
        "Allocations are the calls of the global `operator new` per iteration, counted by the",
        "benchmark binary (`bench/CountingAllocator.cpp`); memory taken with `malloc` directly,",
        "such as a counter unit's name copy, is not counted.",
        "",
        "A `RecordProfile` sample is filed by closing a step on a hidden channel, in a second run",
        "with `ZUX_TRACE_REPORT` and `ZUX_TRACE_TIME=NoCoverage` set at load: each sample also",
        "costs the step's two `KorClock()` readings. A counter block costs two `KorClock()` and",
        "two `KorGetTickCount()` readings, which its floor makes too.",
        "",
        "## Peers and floors",
        "",
        "| Case | What it does | Median CPU time |",
        "| --- | --- | --- |",
    ]
    for name, what in REFERENCES.items():
        lines.append("| `%s` | %s | %s |" % (name, what, case_time(medians, errors, name)))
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


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
