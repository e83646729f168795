#!/usr/bin/env python3
"""Times whole runs of tri_choix against the plain baseline tri_choix_simple.

    python3 bench/whole_runs.py [BUILD_BIN_DIR] [RUNS]

The two programs run alternately, RUNS times each, so that a slow spell of the
machine falls on both alike; the report gives the median wall time of each,
their ratio, and the peak resident memory of each program. Standard output
of every run goes to /dev/null.

The peak is the program's own, read by GNU time (/usr/bin/time -f %M), not
the wait status of a child of this script: a child forked from Python
starts with Python's resident set (some 13 MiB) as its peak, and keeps it
through exec, so every program would read the same. GNU time's own set, the
floor of what it can read, is printed first, measured on /bin/true.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

# (arguments, runs): the plain quick sort of 2,000,000 values takes about 24 s.
CASES = [
    (("r", "300000", "1"), None),
    (("i", "60000", "1"), None),
    (("r", "2000000", "0"), 3),
    (("f", "10000000", "1"), None),
    (("f", "10000000", "0"), None),
]


GNU_TIME = "/usr/bin/time"


def run(argv):
    """Returns (seconds, peak resident KiB) of one run, output discarded.

    The run goes through GNU time, which costs both programs alike the same
    fork and exec, and which reads the peak of the program alone.
    """
    with tempfile.NamedTemporaryFile("r") as report, open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        status = subprocess.run([GNU_TIME, "-f", "%M", "-o", report.name, *argv], stdout=sink,
                                check=False).returncode
        elapsed = time.perf_counter() - start
        if status != 0:
            sys.exit(f"{' '.join(argv)} failed with status {status}")
        return elapsed, int(report.read().split()[-1])


def main():
    bindir = sys.argv[1] if len(sys.argv) > 1 else "build/bench/bin"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    programs = [os.path.join(bindir, "tri_choix"), os.path.join(bindir, "tri_choix_simple")]
    print(f"GNU time's floor (/bin/true): {run(['/bin/true'])[1] / 1024:.1f} MiB")
    print()
    print("| command | tri_choix (s) | plain (s) | ratio (median) | ratio range | tri_choix peak (MiB) "
          "| plain peak (MiB) |")
    print("|---|---|---|---|---|---|---|")
    for case, case_runs in CASES:
        times = {p: [] for p in programs}
        peaks = {p: 0 for p in programs}
        for _ in range(case_runs or runs):
            for p in programs:
                seconds, peak = run([p, *case])
                times[p].append(seconds)
                peaks[p] = max(peaks[p], peak)
        ours, plain = (statistics.median(times[p]) for p in programs)
        # Each alternation gives a ratio of its own; their spread shows the noise.
        pairs = [a / b for a, b in zip(times[programs[0]], times[programs[1]])]
        print(f"| `tri_choix {' '.join(case)}` | {ours:.3f} | {plain:.3f} | {ours / plain:.2f} "
              f"| {min(pairs):.2f} – {max(pairs):.2f} "
              f"| {peaks[programs[0]] / 1024:.1f} | {peaks[programs[1]] / 1024:.1f} |")


if __name__ == "__main__":
    main()
