#!/usr/bin/env python3
"""Renders every sprite under resources/Sprites into one PNG contact sheet, each with its name.

By default each sprite is drawn by SDL_image, the rasteriser the game itself uses, so the sheet
shows what a player sees; --renderer rsvg draws with librsvg instead. Needs ImageMagick (and
rsvg-convert for that renderer); on Debian it installs them with apt-get when they are missing.
"""

import argparse
import ctypes
import ctypes.util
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


class SdlImage:
    """SDL_image through ctypes: load an SVG at its own size and save it as PNG."""

    def __init__(self):
        name = ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0"
        self.lib = ctypes.CDLL(name)
        self.lib.IMG_Load.restype = ctypes.c_void_p
        self.lib.IMG_Load.argtypes = [ctypes.c_char_p]
        self.lib.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self.sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
        self.sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]

    def render(self, src, png):
        surface = self.lib.IMG_Load(src.encode())
        if not surface:
            raise RuntimeError(f"SDL_image cannot load {src}")
        rc = self.lib.IMG_SavePNG(surface, png.encode())
        self.sdl.SDL_FreeSurface(surface)
        if rc != 0:
            raise RuntimeError(f"cannot write {png}")


def render(renderer, src, png, tile):
    if renderer == "rsvg":
        subprocess.run(["rsvg-convert", "-w", str(tile), "-h", str(tile), "--keep-aspect-ratio", "-o", png, src],
                       check=True)
        return
    renderer.render(src, png)
    subprocess.run(["convert", png, "-resize", f"{tile}x{tile}", png], check=True)


def label_font():
    """A font file for the labels: ImageMagick's default (Helvetica) is often not installed."""
    if shutil.which("fc-match"):
        f = subprocess.run(["fc-match", "-f", "%{file}", "sans"], capture_output=True, text=True).stdout.strip()
        if f and os.path.exists(f):
            return ["-font", f]
    return []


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
    ap.add_argument("--renderer", choices=("sdl", "rsvg"), default="sdl",
                    help="sdl: SDL_image as in the game (default); rsvg: librsvg")
    args = ap.parse_args()
    need("montage", "imagemagick")
    if args.renderer == "rsvg":
        need("rsvg-convert", "librsvg2-bin")
        renderer = "rsvg"
    else:
        renderer = SdlImage()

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
            render(renderer, src, png, args.tile)
            if base and os.path.exists(base):
                under = png + ".base.png"
                render(renderer, base, under, args.tile)
                subprocess.run(["convert", under, png, "-composite", png], check=True)
            cmd += ["-label", name, png]
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        cmd += label_font() + ["-tile", f"{args.columns}x", "-geometry", f"{args.tile}x{args.tile}+6+6", "-background",
                args.background, "-fill", "#ffffff", "-pointsize", "11", args.out]
        subprocess.run(cmd, check=True)
    print(f"wrote {args.out} ({len(names)} sprites)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
