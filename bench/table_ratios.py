#!/usr/bin/env python3
"""Writes the Targets table of docs/performance.md from docs/bench/ratios.json.

    python3 bench/table_ratios.py [--check] [RATIOS.json] [PAGE.md]

The table sits between the two marker lines below in the page; the rest of
the page is left as it is. With --check nothing is written: the script ends
with status 1, and says so, when the page's table is not the one the file
gives, so that a test sees a table that was edited by hand or not made again
after a new measurement.
"""

import json
import sys

BEGIN = "<!-- Targets: made by bench/table_ratios.py from docs/bench/ratios.json -->"
END = "<!-- end of the Targets table -->"

# (judged, against): the goal, the largest ratio that meets it. A pair with
# no goal is shown for what it tells (a path against another, a reference).
GOALS = {
    ("triRapide/Random/1024", "pdqsort_branchless/Random/1024"): 0.75,
    ("triRapide/Random/1048576", "pdqsort_branchless/Random/1048576"): 0.75,
    ("triRapide/Random/1048576", "std::sort/Random/1048576"): 0.30,
    ("triFusion/Random/1048576", "std::stable_sort/Random/1048576"): 0.6,
    ("triFusion/Random0to49/1048576", "std::stable_sort/Random0to49/1048576"): 1.2,
    ("triTas/Random/1048576", "std::sort_heap/Random/1048576"): 0.75,
    ("judged/triInsertion/Random/20000", "judged/textbookInsertion/Random/20000"): 0.25,
    ("judged/triInsertion/Random0to49/20000", "judged/textbookInsertion/Random0to49/20000"): 0.25,
}
# The display's goal is a time: at most 10 ns per two-digit element.
GOAL_NS = {("affichertab/Random0to49/1048576", "printf/Random0to49/1048576"): 10.0}


def span(values, digits):
    low, high = min(values), max(values)
    return f"{low:.{digits}f}" if f"{low:.{digits}f}" == f"{high:.{digits}f}" else \
        f"{low:.{digits}f} – {high:.{digits}f}"


def table(doc):
    lines = [BEGIN,
             f"Ratios over {doc['runs']} pinned, interleaved runs of `bench/ratios.py`, "
             f"{doc['repetitions']} repetitions each, at least {doc.get('min_time', 0.5)} s per "
             f"benchmark; load average (one minute) before and after each run: "
             f"{', '.join(str(x) for x in doc.get('load_average', []))}.",
             "",
             "| judged | against | ns per element (judged vs against) | ratio | goal | met |",
             "|---|---|---|---|---|---|"]
    for t in doc["targets"]:
        key = (t["judged"], t["against"])
        # Three decimals where a goal judges the ratio, so that the figure
        # shown says whether it is met.
        ratio = span(t["ratios"], 3 if key in GOALS else 2)
        if key in GOALS:
            goal = f"≤ {GOALS[key]:.2f}x"
            met = "yes" if max(t["ratios"]) <= GOALS[key] else "no"
        elif key in GOAL_NS:
            goal = f"≤ {GOAL_NS[key]:.0f} ns"
            met = "yes" if max(t["ns_judged"]) <= GOAL_NS[key] else "no"
        else:
            goal, met = "", ""
        lines.append(f"| `{t['judged']}` | `{t['against']}` | {span(t['ns_judged'], 1)} vs "
                     f"{span(t['ns_against'], 1)} | {ratio} | {goal} | {met} |")
    lines.append(END)
    return "\n".join(lines) + "\n"


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check = "--check" in sys.argv[1:]
    ratios = args[0] if len(args) > 0 else "docs/bench/ratios.json"
    page = args[1] if len(args) > 1 else "docs/performance.md"
    with open(ratios, encoding="utf-8") as f:
        made = table(json.load(f))
    with open(page, encoding="utf-8") as f:
        text = f.read()
    if BEGIN not in text or END not in text:
        sys.exit(f"{page}: no Targets table between its two marker lines")
    start = text.index(BEGIN)
    stop = text.index(END) + len(END) + 1
    if check:
        if text[start:stop] != made:
            sys.exit(f"{page}: the Targets table is not the one {ratios} gives; "
                     f"run python3 bench/table_ratios.py")
        return
    with open(page, "w", encoding="utf-8") as f:
        f.write(text[:start] + made + text[stop:])


if __name__ == "__main__":
    main()
