#!/usr/bin/env python3
"""The repository's own check: include directions between folders, and formatting.

Folders and their layers come from the table in docs/architecture.md (between the layer-rules markers), the
one place the rules live. A folder is engine/<module>, game/<subsystem> (everything under it counts with it),
app, tests, bench or tools. A file may include its own folder and folders of a lower layer; a folder whose
layer is `*` may include anything. The check fails when

  * a file includes a folder it may not (the file, line and include are named),
  * a folder holds sources but has no row, or a row names a folder that is not in the tree,
  * a .h/.cpp differs from .clang-format (clang-format --dry-run -Werror).

  tools/check.py [--root DIR] [--lenient PREFIX ...] [--no-format]

--lenient PREFIX reports the faults of folders starting with PREFIX (e.g. "game/") as warnings only: for a
part of the tree whose layering is still being put in order.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys

RULES_DOC = "docs/architecture.md"
BEGIN, END = "<!-- layer-rules:begin -->", "<!-- layer-rules:end -->"
ROOTS = ("engine", "game", "app", "tests", "bench", "tools")
SOURCE_EXT = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_rules(root):
    """{folder: layer} from the rules table; layer is an int, or None for '*' (may include anything)."""
    path = os.path.join(root, RULES_DOC)
    try:
        text = open(path, encoding="utf-8").read()
    except OSError as e:
        sys.exit(f"check: cannot read the layer rules: {e}")
    if BEGIN not in text or END not in text:
        sys.exit(f"check: {RULES_DOC} has no table between {BEGIN} and {END}")
    rules = {}
    for line in text.split(BEGIN, 1)[1].split(END, 1)[0].splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[1].startswith("`"):
            continue  # header, separator or prose
        layer, folder = cells[0], cells[1].strip("`").rstrip("/")
        if folder in rules:
            sys.exit(f"check: {RULES_DOC} lists {folder} twice")
        if layer == "*":
            rules[folder] = None
        elif layer.isdigit():
            rules[folder] = int(layer)
        else:
            sys.exit(f"check: {RULES_DOC}: layer of {folder} must be a number or *, not '{layer}'")
    if not rules:
        sys.exit(f"check: the table in {RULES_DOC} has no rows")
    return rules


def folder_of(path):
    parts = path.split("/")
    if parts[0] in ("engine", "game") and len(parts) > 2:
        return parts[0] + "/" + parts[1]
    return parts[0] if len(parts) > 1 else "."


def tree_files(root):
    """Tracked and new (not ignored) files when root is a git checkout; every file under root otherwise."""
    files = None
    if os.path.exists(os.path.join(root, ".git")):
        try:
            out = subprocess.run(["git", "-C", root, "ls-files", "-co", "--exclude-standard", "-z"],
                                 check=True, capture_output=True).stdout.decode()
            files = [f for f in out.split("\0") if f]
        except (OSError, subprocess.CalledProcessError):
            files = None
    if files is None:
        files = []
        for d, dirs, names in os.walk(root):
            rel = os.path.relpath(d, root)
            dirs[:] = [x for x in dirs if not x.startswith(".") and not (rel == "." and x == "build")]
            files += [os.path.normpath(os.path.join(rel, n)) for n in names]
    files = [f.replace(os.sep, "/") for f in files]
    return sorted(f for f in files if os.path.isfile(os.path.join(root, f)))


def target_folder(root, including, inc, quoted):
    first = inc.split("/")[0]
    if first in ROOTS and "/" in inc:
        return folder_of(inc)
    if quoted:
        local = os.path.normpath(os.path.join(os.path.dirname(including), inc)).replace(os.sep, "/")
        if os.path.isfile(os.path.join(root, local)):
            return folder_of(local)
    return None  # a library or system header


def check_layers(root, rules, all_files, files):
    faults = []  # (folder the fault belongs to, message)

    def layer_text(f):
        return "*" if rules[f] is None else str(rules[f])

    for folder in sorted({folder_of(f) for f in files} - rules.keys()):
        faults.append((folder, f"{folder}/ holds sources but has no row in {RULES_DOC}"))
    present = {folder_of(f) for f in all_files}
    for folder in sorted(rules.keys() - present):
        faults.append((folder, f"{RULES_DOC} lists {folder}/, which is not in the tree"))

    for f in files:
        src = folder_of(f)
        if src not in rules:
            continue  # reported above
        try:
            lines = open(os.path.join(root, f), encoding="utf-8", errors="replace").read().splitlines()
        except OSError as e:
            faults.append((src, f"{f}: cannot read: {e}"))
            continue
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            dst = target_folder(root, f, m.group(2), m.group(1) == '"')
            if dst is None or dst == src or rules[src] is None:
                continue
            written = line.strip()
            if dst not in rules:
                faults.append((src, f"{f}:{number}: {written}: {dst}/ has no row in {RULES_DOC}"))
            elif rules[dst] is None or rules[dst] >= rules[src]:
                faults.append((src, f"{f}:{number}: {written}: {src} (layer {layer_text(src)}) may not include "
                                    f"{dst} (layer {layer_text(dst)})"))
    return faults


def clang_format_binary():
    for name in ("clang-format", "clang-format-14"):
        if shutil.which(name):
            return name
    sys.exit("check: clang-format is not installed (apt-get install clang-format)")


def check_format(root, files, jobs):
    binary = clang_format_binary()
    batches = [files[i:i + 40] for i in range(0, len(files), 40)]

    def run(batch):
        r = subprocess.run([binary, "--dry-run", "-Werror", "--style=file", *batch], cwd=root,
                           capture_output=True, text=True)
        bad = set()
        for line in r.stderr.splitlines():
            m = re.match(r"^(.+?):\d+:\d+: (error|warning):", line)
            if m:
                bad.add(os.path.relpath(os.path.join(root, m.group(1)), root).replace(os.sep, "/"))
        if r.returncode != 0 and not bad:
            bad.add(f"({' '.join(batch[:1])}...: clang-format failed: {r.stderr.strip()[:200]})")
        return bad

    bad = set()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for b in pool.map(run, batches):
            bad |= b
    return sorted(bad)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--lenient", action="append", default=[], metavar="PREFIX",
                    help="report the layer faults of folders starting with PREFIX without failing")
    ap.add_argument("--no-format", action="store_true", help="skip the formatting check")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    jobs = int(os.environ.get("JOBS") or os.cpu_count() or 2)

    rules = read_rules(root)
    all_files = tree_files(root)
    files = [f for f in all_files if f.endswith(SOURCE_EXT)]
    failed = False

    faults = check_layers(root, rules, all_files, files)
    lenient = [(folder, msg) for folder, msg in faults if any(folder.startswith(p) for p in args.lenient)]
    strict = [(folder, msg) for folder, msg in faults if (folder, msg) not in lenient]
    for _, msg in strict:
        print(f"layers: {msg}")
    if lenient:
        # A summary per folder: the full list is what the check prints without --lenient.
        counts = {}
        for folder, _ in lenient:
            counts[folder] = counts.get(folder, 0) + 1
        print(f"layers: {len(lenient)} fault(s) in {', '.join(args.lenient)} not enforced yet "
              f"({', '.join(f'{f} {n}' for f, n in sorted(counts.items()))}); tools/check.py lists them")
    failed |= bool(strict)

    if not args.no_format:
        for f in check_format(root, files, jobs):
            print(f"format: {f} differs from .clang-format (fix: clang-format -i {f})")
            failed = True

    print(f"check: {'FAILED' if failed else 'ok'} ({len(files)} sources, {len(rules)} folders)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
