"""What the content generators share: the command line (--out, --list) and the writing of a
catalogue of (relative name, text) pairs into a resource folder."""

import argparse
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def json_text(data):
    """JSON with two-number lists (sizes, places) kept on one line each."""
    return re.sub(r"\[\s+([-\d.]+),\s+([-\d.]+)\s+\]", r"[\1, \2]", json.dumps(data, indent=2)) + "\n"


def write(items, out, ext, what):
    """Writes the pairs as files under `out` and removes files of that kind that the catalogue no
    longer names, so that a dropped entry does not linger."""
    written = set()
    for name, text in items:
        p = os.path.join(out, name + ext)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        with open(p, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        written.add(os.path.normpath(p))
    stale = [os.path.join(d, f) for d, _, fs in os.walk(out) for f in fs
             if f.endswith(ext) and os.path.normpath(os.path.join(d, f)) not in written]
    for p in stale:
        os.remove(p)
    print(f"wrote {len(items)} {what} under {os.path.normpath(out)}" + (f", removed {len(stale)} stale" if stale else ""))


def run(doc, folder, ext, what, items):
    """The generator's command line: `items()` gives the catalogue, written under resources/<folder>."""
    ap = argparse.ArgumentParser(description=doc.strip().splitlines()[0],
                                 epilog=f"Run without arguments to rewrite the committed {what}.")
    ap.add_argument("--out", default=os.path.join(ROOT, "resources", folder),
                    help=f"folder to write into (default: resources/{folder} of this checkout)")
    ap.add_argument("--list", action="store_true", help=f"print the {what}' names and write nothing")
    args = ap.parse_args()
    pairs = items()
    if args.list:
        print("\n".join(name for name, _ in pairs))
        return 0
    write(pairs, args.out, ext, what)
    return 0
