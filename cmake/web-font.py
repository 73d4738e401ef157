#!/usr/bin/env python3
"""Cuts the game's CJK font down to the characters its own texts use, so the page loads little.

usage: web-font.py SOURCE_ROOT FONT_FILE OUT_FILE
Every character outside ASCII in the game's sources and content is kept, and all of printable
ASCII and the Latin letters of European names (names and numbers arrive at run time)."""
import pathlib
import subprocess
import sys

FOLDERS = ["Project Data", "Extra Components", "Scripts", "Core", "Scenes", "Engine", "App", "Content"]
SUFFIXES = {".cpp", ".h", ".json"}


def characters(root):
    # Players' names on the leaderboard and the platform screens: ASCII, Latin-1 and Latin Extended-A.
    found = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x180)}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in SUFFIXES and path.is_file():
                found.update(c for c in path.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F)
    # Line breaks and the like are layout, not glyphs.
    return "".join(sorted(c for c in found if c.isprintable() or c == "\u3000"))


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, font, out = pathlib.Path(sys.argv[1]), sys.argv[2], pathlib.Path(sys.argv[3])
    text = characters(root)
    out.parent.mkdir(parents=True, exist_ok=True)
    listing = out.with_suffix(".txt")
    listing.write_text(text, encoding="utf-8")
    subprocess.run(["pyftsubset", font, "--font-number=0", "--text-file=" + str(listing),
                    "--output-file=" + str(out), "--layout-features=*", "--no-hinting",
                    "--desubroutinize", "--notdef-outline"], check=True)
    print(f"web-font: {len(text)} characters, {out.stat().st_size} bytes in {out.name}")


main()
