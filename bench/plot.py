#!/usr/bin/python3
"""Turns the JSON report of tri_bench into the chart and tables of docs/performance.md.

Needs Debian's python3-matplotlib (apt-get install python3-matplotlib), run by
the system interpreter:

    /usr/bin/python3 bench/plot.py docs/bench/tri_bench.json docs/bench/sorts.svg

Writes the chart (log-log time per element against n, one line per sort and
baseline, one panel per input shape) and prints the Markdown tables.
"""

import json
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

FAMILIES = ["triInsertion", "triRapide", "triFusion", "std::sort", "std::stable_sort", "copy"]
SHAPES = ["Random", "Random0to49", "Random0to299", "Ascending", "Descending", "AllEqual",
          "PipeOrgan", "FewDistinct"]
TABLE_SIZES = [1 << 16, 1 << 20]


def load(path):
    """Returns {(family, shape): {n: ns per element}} and {(family, shape): fitted growth}."""
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    times = defaultdict(dict)
    growth = {}
    for b in report["benchmarks"]:
        name = b["name"]
        if b.get("aggregate_name") == "BigO":
            key = tuple(name[: -len("_BigO")].split("/")[:2])
            growth[key] = (b["big_o"], b["cpu_coefficient"])
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        parts = b["run_name"].split("/")
        if "per_element" not in b or len(parts) not in (2, 3):
            continue
        family, shape, n = (parts[0], "", parts[1]) if len(parts) == 2 else parts
        n = int(n)
        times[(family, shape)][n] = b["per_element"] * 1e9
    return report["context"], times, growth


def chart(times, out):
    fig, axes = plt.subplots(2, 4, figsize=(16, 8), sharex=True, sharey=True)
    for ax, shape in zip(axes.flat, SHAPES):
        for family in FAMILIES:
            points = sorted(times.get((family, shape), {}).items())
            if points:
                ax.plot([p[0] for p in points], [p[1] for p in points], marker=".",
                        linestyle="--" if family.startswith("std") or family == "copy" else "-",
                        label=family)
        ax.set_title(shape)
        ax.set_xscale("log", base=2)
        ax.set_yscale("log")
        ax.grid(True, which="both", alpha=0.3)
    for ax in axes[1]:
        ax.set_xlabel("n (elements)")
    for ax in axes[:, 0]:
        ax.set_ylabel("ns per element")
    axes.flat[0].legend(fontsize=8)
    fig.suptitle("tri_bench: time per element (median of repetitions)")
    fig.tight_layout()
    fig.savefig(out)


def tables(context, times, growth):
    print(f"Machine: {context.get('num_cpus')} CPUs at {context.get('mhz_per_cpu')} MHz, "
          f"library build {context.get('library_build_type')}, run {context.get('date')}\n")
    for n in TABLE_SIZES:
        print(f"ns per element at n = 2^{n.bit_length() - 1}:\n")
        print("| shape | " + " | ".join(FAMILIES) + " |")
        print("|---" * (len(FAMILIES) + 1) + "|")
        for shape in SHAPES:
            cells = []
            for family in FAMILIES:
                v = times.get((family, shape), {}).get(n)
                cells.append(f"{v:.1f}" if v is not None else "capped")
            print(f"| {shape} | " + " | ".join(cells) + " |")
        print()
    print("Fitted growth (cpu time, Google Benchmark's Complexity(oAuto)):\n")
    print("| shape | " + " | ".join(FAMILIES) + " |")
    print("|---" * (len(FAMILIES) + 1) + "|")
    for shape in SHAPES:
        cells = [growth.get((family, shape), ("?", 0))[0] for family in FAMILIES]
        print(f"| {shape} | " + " | ".join(cells) + " |")
    print()
    for family in ["genTab", "affichertab", "printf"]:
        for key, values in sorted(times.items()):
            if key[0] == family:
                row = ", ".join(f"2^{n.bit_length() - 1}: {v:.1f}" for n, v in sorted(values.items()))
                print(f"- {'/'.join(k for k in key if k)} (ns per element): {row}")


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} REPORT.json CHART.svg")
    context, times, growth = load(sys.argv[1])
    chart(times, sys.argv[2])
    tables(context, times, growth)


if __name__ == "__main__":
    main()
