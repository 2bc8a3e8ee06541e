#!/usr/bin/env python3
"""Which library makes how much of the browser build's wasm.

Usage: wasm_sizes.py [--top=N] GAME.wasm LABEL=PATH ...

GAME.wasm must carry function names (linked with --profiling-funcs; the names sit in a custom
section the shipped build leaves out, the code is the same). Each PATH is a static archive or a
folder of object files; a function belongs to the first LABEL whose files define its name, and to
"runtime" (libc, libc++, emscripten's GL and the rest of the toolchain) otherwise. Prints one
`name: value` line per label with the bytes of its function bodies, raw and with brotli (the bodies
of that label compressed together), then the data segments and the whole file. --top=N also
lists each label's N largest functions on stderr.
"""
import os
import subprocess
import sys

try:
    import brotli
except ImportError:  # Debian's python3-brotli lives beside the system interpreter only
    sys.path.append("/usr/lib/python3/dist-packages")
    import brotli


def leb(buf, pos):
    result = shift = 0
    while True:
        b = buf[pos]
        pos += 1
        result |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return result, pos


def sections(buf):
    assert buf[:4] == b"\0asm", "not a wasm file"
    pos = 8
    while pos < len(buf):
        sid = buf[pos]
        size, pos = leb(buf, pos + 1)
        yield sid, buf[pos:pos + size]
        pos += size


def imported_functions(body):
    count, pos = leb(body, 0)
    funcs = 0
    for _ in range(count):
        for _ in range(2):  # module and field names
            n, pos = leb(body, pos)
            pos += n
        kind = body[pos]
        pos += 1
        if kind == 0:  # function: type index
            _, pos = leb(body, pos)
            funcs += 1
        elif kind == 1:  # table: element type, limits
            pos += 1
            flags, pos = leb(body, pos)
            _, pos = leb(body, pos)
            if flags & 1:
                _, pos = leb(body, pos)
        elif kind == 2:  # memory: limits
            flags, pos = leb(body, pos)
            _, pos = leb(body, pos)
            if flags & 1:
                _, pos = leb(body, pos)
        elif kind == 3:  # global: type, mutability
            pos += 2
        else:
            raise ValueError("unknown import kind %d" % kind)
    return funcs


def function_bodies(body):
    count, pos = leb(body, 0)
    for _ in range(count):
        size, pos = leb(body, pos)
        yield body[pos:pos + size]
        pos += size


def function_names(body):
    names = {}
    pos = 0
    n, pos = leb(body, pos)
    pos += n  # "name"
    while pos < len(body):
        sub = body[pos]
        size, pos = leb(body, pos + 1)
        end = pos + size
        if sub == 1:
            count, p = leb(body, pos)
            for _ in range(count):
                idx, p = leb(body, p)
                n, p = leb(body, p)
                names[idx] = body[p:p + n].decode("utf-8", "replace")
                p += n
        pos = end
    return names


def defined_symbols(path):
    files = [path]
    if os.path.isdir(path):
        files = [os.path.join(d, f) for d, _, fs in os.walk(path) for f in fs if f.endswith(".o")]
    out = subprocess.run(["llvm-nm", "--defined-only", "--demangle", "--no-sort", "--format=just-symbols"] + files,
                         capture_output=True, text=True).stdout
    return {line.strip() for line in out.splitlines() if line.strip() and not line.endswith(":")}


def main():
    args = sys.argv[1:]
    top = 0
    if args and args[0].startswith("--top="):
        top = int(args.pop(0)[6:])
    wasm = open(args[0], "rb").read()
    labels = []
    for arg in args[1:]:
        label, path = arg.split("=", 1)
        labels.append((label, defined_symbols(path)))
    imports = 0
    bodies = []
    names = {}
    data = b""
    for sid, body in sections(wasm):
        if sid == 2:
            imports = imported_functions(body)
        elif sid == 10:
            bodies = list(function_bodies(body))
        elif sid == 11:
            data = body
        elif sid == 0 and body[1:5] == b"name":
            names = function_names(body)
    if not names:
        sys.exit("no function names in %s: link it with --profiling-funcs" % args[0])
    code = {label: [] for label, _ in labels}
    code["runtime"] = []
    named = {}
    for i, fn in enumerate(bodies):
        name = names.get(imports + i, "")
        owner = "runtime"
        for label, symbols in labels:
            # wasm-opt names a function it split or duplicated "name.1" and so on.
            if name in symbols or name.split(".")[0] in symbols:
                owner = label
                break
        code[owner].append(fn)
        named.setdefault(owner, []).append((len(fn), name))
    for label, fns in code.items():
        for size, name in sorted(named.get(label, []), reverse=True)[:top]:
            print("  %s %8d %s" % (label, size, name[:110]), file=sys.stderr)
        joined = b"".join(fns)
        print("%s code bytes: %d" % (label, len(joined)))
        print("%s code brotli bytes: %d" % (label, len(brotli.compress(joined, quality=11))))
    print("data bytes: %d" % len(data))
    print("data brotli bytes: %d" % len(brotli.compress(data, quality=11)))
    print("wasm bytes: %d" % len(wasm))
    print("wasm brotli bytes: %d" % len(brotli.compress(wasm, quality=11)))


if __name__ == "__main__":
    main()
