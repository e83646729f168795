#!/usr/bin/env python3
"""Keeps the documentation true to the programs.

    documentation.py examples BIN_DIR SOURCE_DIR    every console example of README.md, docs/*.md and the
                                                    manual pages, run and compared byte for byte
    documentation.py pictures BIN_DIR SOURCE_DIR    every committed picture of a program's output, remade
    documentation.py schema BIN_DIR SCHEMA          every JSON form of tri_trace, validated against SCHEMA
    documentation.py links SOURCE_DIR               every relative link of README.md and docs/*.md leads
                                                    to a file, and to a heading of it where it names one
    documentation.py packages SOURCE_DIR            the README's quick start installs every Debian package
                                                    that the build asks for, or whose check it leaves out

A console example is a fenced block whose info string is "console", or an
.EX block of a manual page that shows an output: lines that start with "$ "
are commands (a line that ends in a backslash goes on on the next), and the
lines that follow one, up to the next command, are exactly what it prints,
standard error included; "$ cat FILE" shows a file the example takes as
given. A block
runs as one shell script in a fresh directory, with BIN_DIR first on PATH, so
that a block's commands see the files its earlier commands wrote and "echo $?"
gives the status of the command before it. The expected text is the block's
bytes: a trailing blank or a no-break space in the output stands in the block
as it is, and the text around the block says where one cannot be seen.

A JSON example is a fenced "json" block right under the line
"<!-- the output of: COMMAND -->": laid out by hand, it must hold the same
document as COMMAND writes.

Each subcommand prints one line per case and ends with "N passed, N failed".
"""

import copy
import json
import os
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^```(console|json)[ \t]*$")
OUTPUT_OF = re.compile(r"^<!-- the output of: (.+) -->$")


def blocks(path):
    """Yields (first line number, kind, command or None, lines) of each console and json block."""
    with open(path, encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    k = 0
    while k < len(lines):
        fence = FENCE.match(lines[k])
        if fence:
            start = k + 1
            above = OUTPUT_OF.match(lines[k - 1]) if k > 0 else None
            k += 1
            body = []
            while k < len(lines) and lines[k] != "```":
                body.append(lines[k])
                k += 1
            if k == len(lines):
                raise SystemExit(f"{path}:{start}: block never closed")
            yield start, fence.group(1), above.group(1) if above else None, body
        k += 1


def split_block(body):
    """The block's commands, each with the text it is shown to print.

    A command whose line ends in a backslash goes on on the next line.
    """
    steps = []
    going_on = False
    for line in body:
        if going_on:
            steps[-1][0] += "\n" + line
            going_on = line.endswith("\\")
        elif line.startswith("$ "):
            steps.append([line[2:], ""])
            going_on = line.endswith("\\")
        elif not steps:
            raise ValueError(f"output before any command: {line!r}")
        else:
            steps[-1][1] += line + "\n"
    return steps


def run_script(script, bindir, cwd):
    env = {k: v for k, v in os.environ.items() if k not in ("NO_COLOR", "TERM", "COLUMNS")}
    env["PATH"] = os.path.abspath(bindir) + os.pathsep + env.get("PATH", "/usr/bin:/bin")
    env["LC_ALL"] = "C.UTF-8"
    done = subprocess.run(["bash", "--noprofile", "--norc", "-c", script], cwd=cwd, env=env,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=120, check=False)
    return done.stdout.decode("utf-8", "surrogateescape")


def first_difference(expected, got):
    for k, (a, b) in enumerate(zip(expected, got)):
        if a != b:
            return k
    return min(len(expected), len(got))


def pages(source):
    """README.md and every page of docs/, as paths relative to source."""
    docs = sorted(os.path.join("docs", p) for p in os.listdir(os.path.join(source, "docs")) if p.endswith(".md"))
    return ["README.md", *docs]


ROFF = [("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\&", ""), ("\\e", "\\")]


def man_examples(path):
    """Yields (first line number, lines) of each example of a manual page that shows an output.

    An example is an .EX/.EE block whose lines that start with "$ " are
    commands; one that shows only commands is not compared.
    """
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    k = 0
    while k < len(lines):
        if lines[k] == ".EX":
            start = k + 1
            body = []
            k += 1
            while lines[k] != ".EE":
                line = lines[k]
                for escape, character in ROFF:
                    line = line.replace(escape, character)
                body.append(line)
                k += 1
            if body and body[0].startswith("$ ") and any(not line.startswith("$ ") for line in body):
                yield start, body
        k += 1


def check_block(name, body, bindir):
    """Runs a console block; True when it prints what it shows."""
    try:
        steps = split_block(body)
    except ValueError as e:
        print(f"FAIL {name}: {e}")
        return False
    with tempfile.TemporaryDirectory() as cwd:
        # "$ cat FILE" shows a file that the example takes as given: the lines
        # under it are the file.
        for command, output in steps:
            given = re.fullmatch(r"cat ([\w.-]+)", command)
            if given:
                with open(os.path.join(cwd, given.group(1)), "w", encoding="utf-8") as f:
                    f.write(output)
        got = run_script("\n".join(command for command, _ in steps) + "\n", bindir, cwd)
    expected = "".join(output for _, output in steps)
    if got == expected:
        print(f"ok   {name}: {len(steps)} commands")
        return True
    at = first_difference(expected, got)
    print(f"FAIL {name}: differs at character {at}:\n"
          f"  expected {expected[max(0, at - 40):at + 40]!r}\n"
          f"  got      {got[max(0, at - 40):at + 40]!r}")
    return False


def examples(bindir, source):
    passed = failed = 0
    for page in sorted(os.listdir(os.path.join(source, "man"))):
        for start, body in man_examples(os.path.join(source, "man", page)):
            if check_block(f"man/{page}:{start}", body, bindir):
                passed += 1
            else:
                failed += 1
    for page in pages(source):
        path = os.path.join(source, page)
        for start, kind, command, body in blocks(path):
            name = f"{page}:{start}"
            if kind == "json":
                if command is None:
                    continue
                with tempfile.TemporaryDirectory() as cwd:
                    written = run_script(command + "\n", bindir, cwd)
                if json.loads("\n".join(body)) == json.loads(written):
                    print(f"ok   {name}: the document {command} writes")
                    passed += 1
                else:
                    print(f"FAIL {name}: not the document {command} writes:\n  {written[:300]}")
                    failed += 1
                continue
            if check_block(name, body, bindir):
                passed += 1
            else:
                failed += 1
    return passed, failed


# Every committed picture that shows a program's output, with the command that
# draws it, run from the source directory: a program of BIN_DIR writes it on
# standard output, a script of the sources into the file "{out}". The page's
# screenshots are not byte-stable (a browser draws them): `npm run pictures`
# (tests/web/images.js) makes them all, and tests/web/images.test.js checks
# the committed ones against it, pixel by pixel within a tolerance.
PICTURES = {
    "docs/tri_trace_r40.svg": ["tri_trace", "--format=svg", "r", "40"],
    "docs/bench/sorts.svg": ["bench/plot.py", "chart", "docs/bench/medians.json", "{out}"],
}
SCREENSHOTS = {"docs/tri_trace_page.png", "docs/page-1280-8.png", "docs/page-1280-40.png", "docs/page-320.png",
               "docs/page-race-1920.png", "docs/page-heap-1280.png", "docs/page-exercise-1280.png",
               "docs/page-experiment-1280.png", "docs/page-fr-1280.png"}


def draw(picture, command, bindir, source):
    """The bytes that command draws."""
    if command[0].endswith(".py"):
        with tempfile.TemporaryDirectory() as work:
            out = os.path.join(work, os.path.basename(picture))
            subprocess.run([sys.executable, command[0], *(a.replace("{out}", out) for a in command[1:])],
                           cwd=source, stdout=subprocess.DEVNULL, check=True)
            with open(out, "rb") as f:
                return f.read()
    program = os.path.join(os.path.abspath(bindir), command[0])
    return subprocess.run([program, *command[1:]], cwd=source, stdout=subprocess.PIPE, check=True).stdout


def pictures(bindir, source):
    passed = failed = 0
    for picture, command in PICTURES.items():
        drawn = draw(picture, command, bindir, source)
        with open(os.path.join(source, picture), "rb") as f:
            committed = f.read()
        shown = " ".join(command).replace("{out}", picture)
        if drawn == committed:
            print(f"ok   {picture}: {shown}")
            passed += 1
        else:
            print(f"FAIL {picture} is not what {shown} draws: it differs at byte "
                  f"{first_difference(committed, drawn)}; draw it again")
            failed += 1
    # Every picture that a page shows is either remade above or a screenshot.
    for page in pages(source):
        with open(os.path.join(source, page), encoding="utf-8") as f:
            for target in re.findall(r"!\[[^]]*\]\(([^)]+)\)", f.read()):
                shown = os.path.normpath(os.path.join(os.path.dirname(page), target))
                if shown in PICTURES or shown in SCREENSHOTS:
                    continue
                print(f"FAIL {page} shows {target}, which no check remakes")
                failed += 1
    return passed, failed


# Every JSON form: each detail, each kind of table, the demonstration, sizes
# from the empty table up, and the int64 extremes.
ALL = "{letters}"  # every letter tri_trace knows, found by asking it
WIDE = "{wide}"  # those that trace the int64 extremes: counting sort draws no span past 1000
JSON_CASES = [
    [ALL, "0"],
    [ALL, "1"],
    [ALL, "2"],
    [ALL, "40"],
    [ALL, "300"],
    ["--shape=ascending", ALL, "30"],
    ["--shape=descending", ALL, "30"],
    ["--shape=equal", ALL, "30"],
    ["--shape=organ", ALL, "31"],
    ["--shape=few", ALL, "30"],
    ["--shape=nearly", ALL, "30"],
    ["--student=Alice Martin", ALL, "12"],
    ["--bound=300", ALL, "50"],
    ["--bound=9223372036854775807", WIDE, "20"],
    ["--values=3,1,2", ALL],
    ["--values=9223372036854775807,-9223372036854775808,0,-1,9223372036854775807", WIDE],
    ["--values=7", ALL],
    ["--input=table.txt", ALL],
    # A file's name that is not UTF-8 is written \xFF, in every field.
    ["--input=table\udcff.txt", ALL],
    ["--input=-", ALL],
    ["--demo"],
]


# The grading of answers, in JSON: the insertion sort of 5 2 4 6 1 3, whose
# steps give the tables below (written by hand), graded from answers that
# meet every verdict.
STEPS = ["2 5 4 6 1 3", "2 4 5 6 1 3", "2 4 5 6 1 3", "1 2 4 5 6 3", "1 2 3 4 5 6"]
ANSWERS = {
    "right.txt": STEPS,
    "wrong.txt": STEPS[:2] + ["2 4 5 6 3 1"] + STEPS[3:],
    "short_line.txt": STEPS[:1] + ["2 4 5 6 1"] + STEPS[2:],
    "unreadable_line.txt": STEPS[:1] + ["2 4 x 6 1 3"] + STEPS[2:],
    "missing.txt": STEPS[:3] + STEPS[4:],
    "swapped.txt": STEPS[:3] + [STEPS[4], STEPS[3]],
    "before_first.txt": ["5 2 4 6 1 3"] + STEPS,
    "past_the_end.txt": STEPS + [STEPS[-1]],
    "empty.txt": [],
}
GRADING_CASES = [
    ["--values=5,2,4,6,1,3", *(f"--answer={name}" for name in ANSWERS), "--answer=no_such_file", "i"],
    ["--values=5,2,4,6,1,3", "--answer=right.txt", "i"],
    ["--values=5,2,4,6,1,3", "--answer=-", "i"],
    ["--values=2,8,7,1,3,5,6,4", "--answer=cormen.txt", "--answer-steps=changes", "r"],
    ["--values=2,8,7,1,3,5,6,4", "--answer=right.txt", "f"],
    ["--values=2,8,7,1,3,5,6,4", "--answer=right.txt", "h"],
]


def letters(tri_trace):
    """Every letter whose pseudo-code tri_trace prints: every sort it traces."""
    return "".join(c for c in "abcdefghijklmnopqrstuvwxyz"
                   if subprocess.run([tri_trace, "--pseudocode", c], stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, check=False).returncode == 0)


def wide(tri_trace, known):
    """The letters of known that trace a table holding both int64 extremes."""
    return "".join(c for c in known
                   if subprocess.run([tri_trace, "--values=-9223372036854775808,9223372036854775807", c],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     check=False).returncode == 0)


def run_json(tri_trace, arguments, cwd, standard_input):
    arguments = [letters.known if a == ALL else letters.wide if a == WIDE else a for a in arguments]
    done = subprocess.run([tri_trace, *arguments], cwd=cwd, input=standard_input,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    name = "tri_trace " + " ".join(arguments).encode("ascii", "backslashreplace").decode()
    if not done.stdout:
        raise SystemExit(f"{name} wrote nothing (status {done.returncode}): {done.stderr.decode()}")
    return name, json.loads(done.stdout)


def documents(bindir):
    """Yields (name, document) for every case at every detail, then every grading."""
    tri_trace = os.path.join(os.path.abspath(bindir), "tri_trace")
    letters.known = letters(tri_trace)
    letters.wide = wide(tri_trace, letters.known)
    print(f"     the letters of tri_trace: {letters.known}")
    with tempfile.TemporaryDirectory() as cwd:
        for name in ("table.txt", "table\udcff.txt"):
            with open(os.path.join(cwd, name), "w", encoding="ascii") as f:
                f.write("# a table line as tri_choix prints it\n[ 4 , 0 , 17 , 4 , -3 ]\n")
        answers = dict(ANSWERS, **{"cormen.txt": ["2 1 3 4 7 5 6 8", "1 2 3 4 7 5 6 8", "1 2 3 4 5 6 7 8"]})
        for name, lines in answers.items():
            with open(os.path.join(cwd, name), "w", encoding="ascii") as f:
                f.write("".join(line + "\n" for line in lines))
        for case in JSON_CASES:
            for detail in ("calls", "operations"):
                yield run_json(tri_trace, ["--format=json", f"--detail={detail}", *case], cwd, b"5 -2 8 8 1\n")
        for case in GRADING_CASES:
            yield run_json(tri_trace, ["--format=json", *case], cwd, "\n".join(STEPS).encode() + b"\n")
        # The experiment: every sort at every size of a range, on every shape.
        yield run_json(tri_trace, ["--format=json", "--sizes=1,2,3,10..1000x2,1000",
                                   *(f"--shape={shape}" for shape in SHAPES), letters.known], cwd, b"")
        yield run_json(tri_trace, ["--format=json", "--sizes=5", "--bound=3", letters.known], cwd, b"")
        # Every sort graded, on its own steps as a student would write them.
        for letter in letters.known:
            yield run_json(tri_trace, ["--format=json", "--values=3,1,2", "--answer=-", letter], cwd,
                           subprocess.run([tri_trace, "--values=3,1,2", letter], stdout=subprocess.PIPE,
                                          check=True).stdout)


# Documents that the schema must refuse: each a change that a fault in the
# program could make.
def broken(document):
    """Changes of the insertion sort's trace of document, each a fault."""
    insertion = next(k for k, t in enumerate(document["traces"]) if t["letter"] == "i")
    cases = []

    def case(what, change):
        d = copy.deepcopy(document)
        trace = d["traces"][insertion]
        change(trace, next(s for s in trace["steps"] if "operations" in s))
        cases.append((what, d))

    case("a step without its table", lambda t, s: s.pop("table"))
    case("a label that is not its letter's", lambda t, s: t.update(label="Tri Rapide: "))
    case("an operation of another sort", lambda t, s: s["operations"].append(
        {"op": "exchange", "at": [0, 1], "line": 5, "values": [1, 2]}))
    case("a compare without its result", lambda t, s: s["operations"][0].pop("result"))
    case("a value outside int64", lambda t, s: t["final"].append(2**63))
    case("a field no reader knows", lambda t, s: s.update(extra=1))
    case("a step of the calls detail with operations", lambda t, s: t.update(detail="calls"))
    case("a bound beside a table given", lambda t, s: t["origin"].update(bound=50))
    return cases


def broken_grading(document):
    cases = []

    def case(what, change):
        d = copy.deepcopy(document)
        change([r for f in d["files"] for r in f["results"]])
        cases.append((what, d))

    def verdict(results, name):
        return next(r for r in results if r["verdict"] == name)

    case("a verdict no reader knows", lambda r: verdict(r, "right").update(verdict="maybe"))
    case("a wrong step without its position", lambda r: verdict(r, "wrong").pop("position"))
    case("a missing step without its table", lambda r: verdict(r, "missing").pop("expected"))
    case("a right step with a field of a wrong one", lambda r: verdict(r, "right").update(position=0))
    return cases


SHAPES = ("random", "ascending", "descending", "equal", "organ", "few", "nearly")


def validator_of(schema_path):
    import jsonschema  # Debian's python3-jsonschema

    with open(schema_path, encoding="utf-8") as f:
        loaded = json.load(f)
    validator_class = jsonschema.validators.validator_for(loaded)
    validator_class.check_schema(loaded)
    return validator_class(loaded)


def first_error(validator, document):
    errors = sorted(validator.iter_errors(document), key=lambda e: list(e.absolute_path))
    if not errors:
        return None
    return f"at {'/'.join(map(str, errors[0].absolute_path))}: {errors[0].message[:200]}"


def largest(tri_trace, schema_path, letter):
    """The longest trace of a letter on the largest table, over every shape,
    validated, and a right answer of it graded: one line per check."""
    validator = validator_of(schema_path)
    size = "1000"
    longest = None
    for shape in SHAPES:
        arguments = ["--format=json", f"--shape={shape}", letter, size]
        name, document = run_json(tri_trace, arguments, None, b"")
        if longest is None or len(document["traces"][0]["steps"]) > len(longest[2]["traces"][0]["steps"]):
            longest = (name, arguments, document)
    name, arguments, document = longest
    lines = []
    error = first_error(validator, document)
    steps = document["traces"][0]["steps"]
    lines.append((error is None, f"{name} ({len(steps)} steps){': ' + error if error else ''}"))
    # Each step's table, or the array it names as its answer (counting sort's C and B).
    answer = "".join(" ".join(map(str, s[s.get("answer", "table")])) + "\n" for s in steps).encode()
    name, grading = run_json(tri_trace, ["--answer=-", *arguments], None, answer)
    error = first_error(validator, grading)
    graded = grading["files"][0]
    if error is None and (graded["right"] != len(steps) or graded["steps"] != len(steps)):
        error = f"a right answer scores {graded['right']} of {graded['steps']}, not {len(steps)}"
    lines.append((error is None, f"{name}, a right answer{': ' + error if error else ''}"))
    return lines


def schema(bindir, schema_path):
    import concurrent.futures

    validator = validator_of(schema_path)
    passed = failed = 0
    first_insertion = first_grading = None
    for name, document in documents(bindir):
        error = first_error(validator, document)
        if error:
            print(f"FAIL {name}: {error}")
            failed += 1
        else:
            print(f"ok   {name}")
            passed += 1
        if first_insertion is None and "--detail=operations" in name and "--values=3,1,2" in name:
            first_insertion = document
        if first_grading is None and "files" in document:
            first_grading = document
    verdicts = {r["verdict"] for f in first_grading["files"] for r in f["results"]}
    every = {"right", "wrong", "wrong length", "unreadable", "missing", "swapped", "extra", "past the last step"}
    if verdicts != every:
        print(f"FAIL the answers graded meet {sorted(verdicts)}, not every verdict")
        failed += 1
    for what, document in broken(first_insertion) + broken_grading(first_grading):
        if validator.is_valid(document):
            print(f"FAIL the schema takes {what}")
            failed += 1
        else:
            print(f"ok   the schema refuses {what}")
            passed += 1
    # Every sort's longest trace of the largest table, one process per sort:
    # a document of 1000 tables takes the validator most of a minute.
    tri_trace = os.path.join(os.path.abspath(bindir), "tri_trace")
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
        for lines in pool.map(largest, *zip(*((tri_trace, schema_path, c) for c in letters.known))):
            for ok, line in lines:
                print(f"{'ok  ' if ok else 'FAIL'} {line}")
                passed += ok
                failed += not ok
    return passed, failed


LINK = re.compile(r"\]\(([^)\s]+)\)")
HEADING = re.compile(r"^#{1,6} (.+)$")


def anchor(heading):
    """The anchor that GitHub gives a heading."""
    text = re.sub(r"[^\w\- ]", "", heading.strip().lower().replace("`", ""))
    return text.replace(" ", "-")


def anchors(path):
    found = set()
    fenced = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            fenced ^= line.startswith("```")
            heading = HEADING.match(line) if not fenced else None
            if heading:
                found.add(anchor(heading.group(1)))
    return found


def links(source):
    passed = failed = 0
    for page in pages(source):
        with open(os.path.join(source, page), encoding="utf-8") as f:
            text = f.read()
        for target in LINK.findall(text):
            if re.match(r"^[a-z]+:", target):
                continue
            file, _, name = target.partition("#")
            path = os.path.normpath(os.path.join(source, os.path.dirname(page), file)) if file else \
                os.path.join(source, page)
            if not os.path.exists(path):
                print(f"FAIL {page}: {target}: no such file")
                failed += 1
            elif name and (not path.endswith(".md") or name not in anchors(path)):
                print(f"FAIL {page}: {target}: no such heading")
                failed += 1
            else:
                passed += 1
    print(f"ok   {passed} links")
    return passed, failed


def packages(source):
    """The last apt-get line of the README's quick start, the one before the
    test command, names each package that the build's messages name: those
    of the checks that configure leaves out (tri_omettre), and those of the
    page's WebAssembly toolchain."""
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    quick = readme.partition("\n## Quick start\n")[2].partition("\n## ")[0]
    lines = re.findall(r"^apt-get update && apt-get install -y (.*)$", quick, re.MULTILINE)
    if not lines:
        print("FAIL README.md: no 'apt-get update && apt-get install -y' line in the quick start")
        return 0, 1
    installed = set(lines[-1].split())
    named = []
    for folder in ("tests", "wasm"):
        with open(os.path.join(source, folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = f.read()
        for reason in re.findall(r"tri_omettre\(\S+ \"[^\"]*\(Debian: ([^)]*)\)\"\)", text):
            named += [(folder, p) for p in reason.split()]
        for liste in re.findall(r"set\(tri_paquets_wasm \"([^\"]*)\"\)", text):
            named += [(folder, p) for p in liste.split()]
    passed = failed = 0
    for folder, package in named:
        if package in installed:
            passed += 1
        else:
            print(f"FAIL README.md: the quick start does not install {package}, which {folder}/CMakeLists.txt names")
            failed += 1
    print(f"ok   {passed} packages")
    return passed, failed


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("examples", "pictures", "schema", "links", "packages"):
        sys.exit(__doc__)
    what, bindir, rest = sys.argv[1], sys.argv[2], sys.argv[3:]
    if what == "links":
        passed, failed = links(bindir)
    elif what == "packages":
        passed, failed = packages(bindir)
    elif what == "examples":
        passed, failed = examples(bindir, rest[0])
    elif what == "pictures":
        passed, failed = pictures(bindir, rest[0])
    else:
        passed, failed = schema(bindir, rest[0])
    print(f"{passed} passed, {failed} failed")
    if passed == 0 or failed != 0:
        sys.exit(1)


if __name__ == "__main__":
    main()
