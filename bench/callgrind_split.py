#!/usr/bin/env python3
"""Self instruction counts of a callgrind output file, summed by shared object and sorted into
three groups: the program (our code or LÖVE with LuaJIT) plus libSDL2, the GL driver (Mesa,
LLVM, and the shader code llvmpipe compiles at run time, which callgrind names "???"), and the
rest (C library, X11, image decoders). Usage: callgrind_split.py FILE; prints JSON."""
import json
import re
import sys

DRIVER = re.compile(r"(mesa|gallium|swrast|_dri|libLLVM|libglapi|libGLX|libGL\.|libEGL|libgbm|libdrm|libOpenGL|libGLdispatch|libz\.|libzstd|libelf|libexpat|libsensors)")
ENGINE = re.compile(r"(wavelorn|liblove|/love$|libluajit|libSDL2)")


def split(path):
    names = {}
    by_object = {}
    ob = None
    in_call = False
    skip_next = False
    with open(path, errors="replace") as f:
        for line in f:
            if not line or line[0] == "#":
                continue
            if line.startswith("ob="):
                m = re.match(r"ob=\((\d+)\)(?: (.*))?", line.strip())
                if m:
                    if m.group(2):
                        names[m.group(1)] = m.group(2)
                    ob = names.get(m.group(1), m.group(1))
                else:
                    ob = line[3:].strip()
                continue
            if line.startswith(("cob=", "cfn=", "cfi=", "cfl=")):
                m = re.match(r"cob=\((\d+)\)(?: (.*))?", line.strip())
                if m and m.group(2):
                    names[m.group(1)] = m.group(2)
                continue
            if line.startswith("calls="):
                skip_next = True
                continue
            c = line[0]
            if c.isdigit() or c in "+-*":
                if skip_next:
                    skip_next = False
                    continue
                parts = line.split()
                if len(parts) >= 2 and ob is not None:
                    by_object[ob] = by_object.get(ob, 0) + int(parts[1])
    groups = {"engine": 0, "driver": 0, "other": 0}
    for name, n in by_object.items():
        if ENGINE.search(name):
            groups["engine"] += n
        elif DRIVER.search(name) or name == "???":
            groups["driver"] += n
        else:
            groups["other"] += n
    groups["total"] = sum(by_object.values())
    return groups, by_object


if __name__ == "__main__":
    g, objs = split(sys.argv[1])
    top = sorted(objs.items(), key=lambda kv: -kv[1])[:12]
    print(json.dumps({"groups": g, "top": top}))
