#!/usr/bin/python3
"""Turns a JSON report of tri_bench into the figures of docs/performance.md.

Needs Debian's python3-matplotlib (apt-get install python3-matplotlib), run by
the system interpreter:

    /usr/bin/python3 bench/plot.py medians REPORT.json docs/bench/medians.json
    /usr/bin/python3 bench/plot.py chart docs/bench/medians.json docs/bench/sorts.svg

"medians" keeps, of a whole report, the median time per element of each
benchmark and the machine it ran on: the few kilobytes that the chart and the
tables use. "chart" draws from them the chart (log-log time per element
against n, one line per sort and baseline, one panel per input shape) and
prints the Markdown tables. The same medians give the same SVG, byte for byte.
"""

import json
import sys
from collections import defaultdict

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

# No random identifiers and no date in the SVG: it changes only with its data.
matplotlib.rcParams["svg.hashsalt"] = "tri"
matplotlib.rcParams["svg.fonttype"] = "none"

FAMILIES = ["triInsertion", "triInsertionPlain", "triRapide", "triRapidePlain", "triFusion", "triFusionPlain",
            "triTas", "std::sort", "std::stable_sort", "std::sort_heap", "pdqsort_branchy", "pdqsort_branchless",
            "vqsort", "memoryFloor"]
# The references, drawn dashed with the baselines; the memory floor, which
# does not depend on the values, is drawn in every panel.
REFERENCES = ("std", "pdq", "vqsort", "memoryFloor")
SHAPES = ["Random", "Random0to49", "Random0to299", "Ascending", "Descending", "AllEqual",
          "PipeOrgan", "FewDistinct"]
TABLE_SIZES = [1 << 16, 1 << 20]


def medians(report_path, out_path):
    with open(report_path, encoding="utf-8") as f:
        report = json.load(f)
    context = report["context"]
    kept = {}
    for b in report["benchmarks"]:
        single = b.get("run_type") != "aggregate"
        if "per_element" in b and (single or b.get("aggregate_name") == "median"):
            kept[b["run_name"]] = round(b["per_element"] * 1e9, 2)
    doc = {"machine": {k: context.get(k) for k in ("num_cpus", "mhz_per_cpu", "caches")},
           "ns_per_element": dict(sorted(kept.items()))}
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def load(path):
    """Returns {(family, shape): {n: ns per element}} of the size sweeps."""
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    times = defaultdict(dict)
    for name, ns in doc["ns_per_element"].items():
        parts = name.split("/")
        if len(parts) == 2:
            family, shape, n = parts[0], "", parts[1]
        elif len(parts) == 3:
            family, shape, n = parts
        else:
            continue  # the judged pairs, which are not part of a sweep
        times[(family, shape)][int(n)] = ns
    return doc["machine"], times


def chart(times, out):
    fig, axes = plt.subplots(2, 4, figsize=(17, 8), sharex=True, sharey=True)
    # One colour per family, from a map of twenty, so that no two lines share
    # a colour and a style.
    colours = plt.get_cmap("tab20")
    for ax, shape in zip(axes.flat, SHAPES):
        for index, family in enumerate(FAMILIES):
            points = sorted(times.get((family, "" if family == "memoryFloor" else shape), {}).items())
            if points:
                # Lines without markers: a marker per point, each written
                # out in the SVG, would double the chart's bytes.
                ax.plot([p[0] for p in points], [p[1] for p in points],
                        linestyle="--" if family.startswith(REFERENCES)
                        else ":" if family.endswith("Plain") else "-",
                        color=colours(index), label=family)
        ax.set_title(shape)
        ax.set_xscale("log", base=2)
        ax.set_yscale("log")
        # Major lines only: the minor ticks of eight log panels, each a line
        # and two marks, made most of the chart's bytes.
        ax.minorticks_off()
        ax.grid(True, which="major", alpha=0.3)
    for ax in axes[1]:
        ax.set_xlabel("n (elements)")
    for ax in axes[:, 0]:
        ax.set_ylabel("ns per element")
    # The legend beside the panels, where it hides no line.
    handles, labels = axes.flat[0].get_legend_handles_labels()
    fig.legend(handles, labels, loc="center right", fontsize=9)
    fig.suptitle("tri_bench: time per element (median of repetitions)")
    fig.tight_layout(rect=(0, 0, 0.87, 1))
    fig.savefig(out, metadata={"Date": None})


def tables(machine, times):
    print(f"Machine: {machine.get('num_cpus')} CPUs at {machine.get('mhz_per_cpu')} MHz\n")
    for n in TABLE_SIZES:
        print(f"ns per element at n = 2^{n.bit_length() - 1}:\n")
        print("| shape | " + " | ".join(FAMILIES) + " |")
        print("|---" * (len(FAMILIES) + 1) + "|")
        for shape in SHAPES:
            cells = []
            for family in FAMILIES:
                v = times.get((family, "" if family == "memoryFloor" else shape), {}).get(n)
                cells.append(f"{v:.1f}" if v is not None else "capped")
            print(f"| {shape} | " + " | ".join(cells) + " |")
        print()
    for family in ["genTab", "affichertab", "printf"]:
        for key, values in sorted(times.items()):
            if key[0] == family:
                row = ", ".join(f"2^{n.bit_length() - 1}: {v:.1f}" for n, v in sorted(values.items()))
                print(f"- {'/'.join(k for k in key if k)} (ns per element): {row}")


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("medians", "chart"):
        sys.exit(f"usage: {sys.argv[0]} medians REPORT.json MEDIANS.json\n"
                 f"       {sys.argv[0]} chart MEDIANS.json CHART.svg")
    if sys.argv[1] == "medians":
        medians(sys.argv[2], sys.argv[3])
    else:
        machine, times = load(sys.argv[2])
        chart(times, sys.argv[3])
        tables(machine, times)


if __name__ == "__main__":
    main()
