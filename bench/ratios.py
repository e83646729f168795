#!/usr/bin/env python3
"""Measures the target ratios of docs/performance.md over several runs.

    python3 bench/ratios.py [TRI_BENCH] [RUNS] [OUT.json]

Each run of tri_bench times the compared benchmarks interleaved at random,
with five repetitions, so that a slow spell of the machine falls on both
sides of a ratio alike; a ratio is the quotient of the two medians of one run.
The report gives, for each target, the ratio of every run and their range,
and writes them to OUT.json (default docs/bench/ratios.json); a target whose
benchmark this processor does not run (triRapideAvx2 where the quick sort
has no AVX-512 path, vqsort where tri_bench was built without Highway) is
left out. The load average of the machine before and after each run is kept
with them. Pin the runs to
one core (taskset -c N, with N below nproc): unpinned, the ratios move by more
than the differences they are meant to show.
"""

import json
import os
import subprocess
import sys
import tempfile

# (numerator, denominator): what is judged, and what it is judged against.
TARGETS = [
    ("triRapide/Random/1024", "std::sort/Random/1024"),
    ("triRapide/Random/1024", "pdqsort_branchless/Random/1024"),
    ("triRapide/Random/65536", "pdqsort_branchless/Random/65536"),
    ("triRapide/Random/1048576", "std::sort/Random/1048576"),
    ("triRapide/Random/1048576", "pdqsort_branchless/Random/1048576"),
    ("triRapide/Random/1048576", "pdqsort_branchy/Random/1048576"),
    ("triRapide/Random/1048576", "triRapidePlain/Random/1048576"),
    ("triRapide/Random/1048576", "triRapideAvx2/Random/1048576"),
    ("triRapide/Random0to49/262144", "triRapidePlain/Random0to49/262144"),
    ("triRapide/AllEqual/65536", "triRapidePlain/AllEqual/65536"),
    ("triRapide/Ascending/16384", "triRapidePlain/Ascending/16384"),
    ("triRapide/Descending/16384", "triRapidePlain/Descending/16384"),
    ("triFusion/Random/1048576", "std::stable_sort/Random/1048576"),
    ("triFusion/Random0to49/1048576", "std::stable_sort/Random0to49/1048576"),
    ("triFusion/Random/1048576", "triFusionPlain/Random/1048576"),
    ("triTas/Random/1024", "std::sort_heap/Random/1024"),
    ("triTas/Random/1048576", "std::sort_heap/Random/1048576"),
    ("judged/triInsertion/Random/20000", "judged/textbookInsertion/Random/20000"),
    ("judged/triInsertion/Random0to49/20000", "judged/textbookInsertion/Random0to49/20000"),
    ("judged/triInsertionPlain/Random/20000", "judged/textbookInsertion/Random/20000"),
    ("affichertab/Random0to49/1048576", "printf/Random0to49/1048576"),
    # References, with no goal: Highway's vectorised sort and the memory floor.
    ("triRapide/Random/1048576", "vqsort/Random/1048576"),
    ("triRapide/Random/1048576", "memoryFloor/1048576"),
]
REPETITIONS = 5
# Each benchmark runs for 0.2 s at least, so that one run takes about two
# minutes.
MIN_TIME = 0.2


def one_run(tri_bench):
    """Returns {benchmark: median ns per element} of one interleaved run."""
    names = sorted({n for pair in TARGETS for n in pair})
    pattern = "^(" + "|".join(n.replace("+", "\\+") for n in names) + ")$"
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        subprocess.run([tri_bench, f"--benchmark_filter={pattern}",
                        f"--benchmark_repetitions={REPETITIONS}", f"--benchmark_min_time={MIN_TIME}",
                        "--benchmark_enable_random_interleaving=true",
                        "--benchmark_report_aggregates_only=true",
                        f"--benchmark_out={out.name}", "--benchmark_out_format=json"],
                       check=True, stdout=subprocess.DEVNULL)
        report = json.load(open(out.name, encoding="utf-8"))
    return {b["run_name"]: b["per_element"] * 1e9
            for b in report["benchmarks"] if b.get("aggregate_name") == "median"}


def main():
    tri_bench = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bin/tri_bench"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    out = sys.argv[3] if len(sys.argv) > 3 else "docs/bench/ratios.json"
    load = [os.getloadavg()[0]]
    medians = []
    for _ in range(runs):
        medians.append(one_run(tri_bench))
        load.append(os.getloadavg()[0])
    load = [round(x, 1) for x in load]
    print(f"load average (1 min) before and after each run: {load}")
    targets = []
    print("| judged | against | ns per element (each run) | ratio (each run) | range |")
    print("|---|---|---|---|---|")
    for a, b in TARGETS:
        if any(a not in m or b not in m for m in medians):
            continue  # a path this processor does not have
        ratios = [m[a] / m[b] for m in medians]
        targets.append({"judged": a, "against": b, "ns_judged": [round(m[a], 2) for m in medians],
                        "ns_against": [round(m[b], 2) for m in medians],
                        "ratios": [round(r, 3) for r in ratios]})
        ns = ", ".join(f"{m[a]:.1f} vs {m[b]:.1f}" for m in medians)
        each = ", ".join(f"{r:.2f}" for r in ratios)
        print(f"| `{a}` | `{b}` | {ns} | {each} | {min(ratios):.2f} – {max(ratios):.2f} |")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"runs": runs, "repetitions": REPETITIONS, "min_time": MIN_TIME, "cpus": os.cpu_count(),
                   "load_average": load, "targets": targets},
                  f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
