#!/usr/bin/env python3
"""Cuts one face out of a Noto font (or collection) down to the characters the game can show.

    subset.py SOURCE FAMILY OUT CHARS-FILE [SOURCE-TEXT-FILE...]

FAMILY picks the face inside a .ttc collection by its family name, so the written file opens at face
index 0. The kept characters are every character of CHARS-FILE plus every non-ASCII character of the
further text files (the game's translation table); characters the face lacks are simply left out.
The output carries no time stamp, so the same inputs give the same bytes.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def pick_face(path, family):
    if path.lower().endswith(".ttc"):
        collection = TTCollection(path, recalcTimestamp=False, lazy=False)
        for index, face in enumerate(collection.fonts):
            if face["name"].getDebugName(1) == family:
                return TTFont(path, fontNumber=index, recalcTimestamp=False)
        sys.exit(f"{path}: no face of family {family!r}")
    face = TTFont(path, recalcTimestamp=False)
    if face["name"].getDebugName(1) != family:
        sys.exit(f"{path}: its family is {face['name'].getDebugName(1)!r}, not {family!r}")
    return face


def wanted_characters(chars_file, text_files):
    with open(chars_file, encoding="utf-8") as f:
        wanted = {ord(c) for c in f.read() if c not in "\n\r"}
    for path in text_files:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                wanted |= {ord(c) for c in f.read() if ord(c) > 127}
    return wanted


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    source, family, out, chars_file = sys.argv[1:5]
    face = pick_face(source, family)
    options = subset.Options()
    options.layout_features = ["*"]  # keep Arabic joining, CJK locale forms and kerning
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=wanted_characters(chars_file, sys.argv[5:]))
    subsetter.subset(face)
    face.save(out)


if __name__ == "__main__":
    main()
