#!/usr/bin/env python3
"""Renders every sprite under resources/Sprites into one PNG contact sheet, each with its name.

Needs rsvg-convert (librsvg2-bin) and ImageMagick's montage; on Debian it installs them with
apt-get when they are missing.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))


def need(tool, package):
    if shutil.which(tool):
        return
    print(f"{tool} missing: installing {package}", file=sys.stderr)
    subprocess.run(["apt-get", "install", "-y", "--no-install-recommends", package], check=True)


def sprites(root, groups):
    out = []
    for dirpath, _, files in os.walk(root):
        for f in files:
            if f.endswith(".svg"):
                rel = os.path.relpath(os.path.join(dirpath, f), root)[:-4].replace(os.sep, "/")
                if not groups or rel.split("/")[0] in groups:
                    out.append(rel)
    # groups in a fixed order, then names; digits of a font stay together
    return sorted(out, key=lambda r: (r.split("/")[0], r))


def main():
    ap = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    ap.add_argument("--sprites", default=os.path.join(ROOT, "resources", "Sprites"), help="sprite folder")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "contact_sheet.png"),
                    help="PNG to write (default: build/contact_sheet.png)")
    ap.add_argument("--tile", type=int, default=128, help="largest side of each picture in px (default 128)")
    ap.add_argument("--columns", type=int, default=10, help="pictures per row (default 10)")
    ap.add_argument("--group", action="append", default=[],
                    help="only this group (Balls, Faces, HUD, ...); may be repeated")
    ap.add_argument("--background", default="#6b7aa0", help="sheet colour, so that white sprites show")
    args = ap.parse_args()
    need("rsvg-convert", "librsvg2-bin")
    need("montage", "imagemagick")

    names = sprites(args.sprites, set(args.group))
    if not names:
        print("no sprites found", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as tmp:
        cmd = ["montage"]
        for i, name in enumerate(names):
            png = os.path.join(tmp, f"{i:04d}.png")
            src = os.path.join(args.sprites, name + ".svg")
            # faces are overlays: show each over its bubble so that it reads as in the game
            base = None
            if name.startswith("Faces/ball_"):
                base = os.path.join(args.sprites, "Balls", name[len("Faces/"):-1] + ".svg")
            elif name == "Faces/chi_blink":
                base = os.path.join(args.sprites, "Balls", "ball_blue.svg")
            subprocess.run(["rsvg-convert", "-w", str(args.tile), "-h", str(args.tile), "--keep-aspect-ratio",
                            "-o", png, src], check=True)
            if base and os.path.exists(base):
                under = png + ".base.png"
                subprocess.run(["rsvg-convert", "-w", str(args.tile), "-h", str(args.tile), "-o", under, base],
                               check=True)
                subprocess.run(["convert", under, png, "-composite", png], check=True)
            cmd += ["-label", name, png]
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        cmd += ["-tile", f"{args.columns}x", "-geometry", f"{args.tile}x{args.tile}+6+6", "-background",
                args.background, "-fill", "#ffffff", "-pointsize", "11", args.out]
        subprocess.run(cmd, check=True)
    print(f"wrote {args.out} ({len(names)} sprites)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
