"""Builds every picture and the body file into a Resources folder.

SVG text is generated in memory on every run (cheap); a picture is converted again only
when its SVG text differs from the one recorded at its last conversion or its PNG is
missing, so a build with nothing changed runs no converter at all."""

import hashlib
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from . import bodies, glyphs, list_art, ojisan_art, result_art, stage_art, title_art
from .unfiltered_png import unfiltered

CACHE = ".pictures.json"
# The first frame of every run waits for this picture: stored so that it decodes fastest.
UNFILTERED = {"splash.png"}


def all_pictures():
    pics = {}
    for module in (stage_art, ojisan_art, title_art, result_art, list_art):
        pics.update(module.pictures())
    return pics


def _convert(out_dir, name, svg):
    target = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    tmp = target + ".tmp"
    try:
        result = subprocess.run(["rsvg-convert", "-f", "png", "-o", tmp],
                                input=svg.encode(), capture_output=True)
    except FileNotFoundError:
        return "rsvg-convert is not installed (Debian package librsvg2-bin; run scripts/bootstrap)"
    if result.returncode != 0:
        return f"{name}: {result.stderr.decode().strip()}"
    if name in UNFILTERED:
        with open(tmp, "rb") as f:
            converted = f.read()
        with open(tmp, "wb") as f:
            f.write(unfiltered(converted))
    os.replace(tmp, target)
    return None


def _write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def build(out_dir):
    cache_path = os.path.join(out_dir, CACHE)
    try:
        with open(cache_path, encoding="utf-8") as f:
            cache = json.load(f)
    except (OSError, ValueError):
        cache = {}

    pictures = all_pictures()
    glyph_error = glyphs.check(pictures)
    if glyph_error:
        print("pictures: " + glyph_error, file=sys.stderr)
        return 1

    todo = []
    for name, pic in sorted(pictures.items()):
        svg = pic.svg()
        # How the file is stored is part of what it was made from.
        stored = b"unfiltered" if name in UNFILTERED else b""
        digest = hashlib.sha256(svg.encode() + stored).hexdigest()
        if cache.get(name) != digest or not os.path.exists(os.path.join(out_dir, name)):
            todo.append((name, svg, digest))

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        errors = list(pool.map(lambda job: _convert(out_dir, job[0], job[1]), todo))
    failed = [e for e in errors if e]
    for (name, _, digest), error in zip(todo, errors):
        if not error:
            cache[name] = digest
    _write_if_changed(cache_path, json.dumps(cache, indent=0, sort_keys=True) + "\n")
    _write_if_changed(os.path.join(out_dir, "physics", "physics.plist"), bodies.body_file())

    if failed:
        print("pictures: conversion failed: " + "; ".join(sorted(set(failed))[:3]), file=sys.stderr)
        return 1
    if todo:
        print(f"pictures: converted {len(todo)}", file=sys.stderr)
    return 0
