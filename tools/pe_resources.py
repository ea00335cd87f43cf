#!/usr/bin/env python3
"""Reads the icon and the version resource back from a Windows executable (PE32 or PE32+),
the way Explorer finds them, and checks them. Only the standard library.

    tools/pe_resources.py [checks] PROGRAM.exe        prints what it finds, then checks
    tools/pe_resources.py --get KEY PROGRAM.exe        prints one version string (ProductVersion, ...)

Checks (each failure is printed; the exit code is then 1):
    --machine x64|x86        the executable's machine
    --icon 16,32,48,256      the first icon group holds these sizes, and each of its images exists
    --version A.B.C.D        the fixed file and product version
    --expect KEY=VALUE       a string of the version resource (UTF-8 on the command line)
"""
import struct
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
MACHINES = {0x8664: "x64", 0x014C: "x86"}


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an executable (no MZ)")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        machine, sections, _, _, _, opt_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        self.machine = MACHINES.get(machine, hex(machine))
        opt = pe + 24
        magic = struct.unpack_from("<H", data, opt)[0]
        dirs = opt + (96 if magic == 0x10B else 112)  # PE32 / PE32+
        self.resource_rva, _ = struct.unpack_from("<II", data, dirs + 2 * 8)
        self.sections = []
        table = opt + opt_size
        for i in range(sections):
            _, vsize, va, rawsize, rawptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((va, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return raw + rva - va
        raise ValueError("address %#x is in no section" % rva)

    def resources(self):
        """{type: {name: bytes}}, the first language of each resource."""
        if not self.resource_rva:
            return {}
        base = self.offset(self.resource_rva)

        def entries(at):
            named, ids = struct.unpack_from("<HH", self.data, base + at + 12)
            for i in range(named + ids):
                name, target = struct.unpack_from("<II", self.data, base + at + 16 + 8 * i)
                if name & 0x80000000:  # a named entry: a counted UTF-16 string
                    n = struct.unpack_from("<H", self.data, base + (name & 0x7FFFFFFF))[0]
                    start = base + (name & 0x7FFFFFFF) + 2
                    name = self.data[start:start + 2 * n].decode("utf-16-le")
                yield name, target

        out = {}
        for rtype, t in entries(0):
            for name, n in entries(t & 0x7FFFFFFF):
                for _, leaf in entries(n & 0x7FFFFFFF):
                    rva, size = struct.unpack_from("<II", self.data, base + leaf)
                    start = self.offset(rva)
                    out.setdefault(rtype, {}).setdefault(name, self.data[start:start + size])
                    break
        return out


def parse_version(blob):
    """(fixed file version, fixed product version, {key: value}, [(language, code page)])."""

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", blob, at)
        end = blob.index(b"\0\0", at + 6)
        while (end - (at + 6)) % 2:
            end = blob.index(b"\0\0", end + 1)
        key = blob[at + 6:end].decode("utf-16-le")
        value_at = (end + 2 + 3) & ~3
        return at + length, key, value_length, kind, value_at

    strings, translations = {}, []
    end, key, value_length, _, value_at = node(0)
    if key != "VS_VERSION_INFO":
        raise ValueError("version resource without VS_VERSION_INFO")
    sig, _, fv_ms, fv_ls, pv_ms, pv_ls = struct.unpack_from("<IIIIII", blob, value_at)
    if sig != 0xFEEF04BD:
        raise ValueError("version resource without its fixed part")
    fixed = lambda ms, ls: "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    child = (value_at + value_length + 3) & ~3
    while child < end:
        child_end, child_key, _, _, inner = node(child)
        if child_key == "StringFileInfo":
            table = inner
            while table < child_end:
                table_end, _, _, _, item = node(table)
                while item < table_end:
                    item_end, item_key, vlen, _, vat = node(item)
                    # The value length of a text counts UTF-16 units, its terminator included.
                    text = blob[vat:vat + 2 * vlen].decode("utf-16-le").rstrip("\0")
                    strings[item_key] = text
                    item = (item_end + 3) & ~3
                table = (table_end + 3) & ~3
        elif child_key == "VarFileInfo":
            var = inner
            while var < child_end:
                var_end, var_key, vlen, _, vat = node(var)
                if var_key == "Translation":
                    for i in range(0, vlen, 4):
                        translations.append(struct.unpack_from("<HH", blob, vat + i))
                var = (var_end + 3) & ~3
        child = (child_end + 3) & ~3
    return fixed(fv_ms, fv_ls), fixed(pv_ms, pv_ls), strings, translations


def icon_sizes(resources):
    """Sizes of the first icon group, and the ids of its images that are missing."""
    groups = resources.get(RT_GROUP_ICON, {})
    if not groups:
        return [], []
    first = sorted(groups, key=lambda k: (isinstance(k, str), k))[0]
    blob = groups[first]
    _, _, count = struct.unpack_from("<HHH", blob, 0)
    sizes, missing = [], []
    images = resources.get(RT_ICON, {})
    for i in range(count):
        w, h, _, _, _, _, _, ident = struct.unpack_from("<BBBBHHIH", blob, 6 + 14 * i)
        sizes.append(w or 256)
        if ident not in images:
            missing.append(ident)
    return sizes, missing


def main(argv):
    checks, get, path = [], None, None
    args = list(argv)
    while args:
        a = args.pop(0)
        if a.startswith("--expect="):
            checks.append(("expect", a[len("--expect="):]))
        elif a in ("--machine", "--icon", "--version", "--expect"):
            checks.append((a[2:], args.pop(0)))
        elif a == "--get":
            get = args.pop(0)
        else:
            path = a
    if not path:
        print(__doc__, file=sys.stderr)
        return 2
    with open(path, "rb") as f:
        pe = Pe(f.read())
    res = pe.resources()
    versions = res.get(RT_VERSION, {})
    if versions:
        file_version, product_version, strings, translations = parse_version(
            next(iter(versions.values())))
    else:
        file_version, product_version, strings, translations = "", "", {}, []
    sizes, missing = icon_sizes(res)

    if get:
        if get not in strings:
            print("pe_resources: %s has no %s" % (path, get), file=sys.stderr)
            return 1
        print(strings[get])
        return 0

    print("%s: %s" % (path, pe.machine))
    print("  icon sizes: %s" % (", ".join(str(s) for s in sizes) or "none"))
    print("  version: file %s, product %s" % (file_version or "none", product_version or "none"))
    for lang, cp in translations:
        print("  translation: language %#06x, code page %d" % (lang, cp))
    for k, v in strings.items():
        print("  %s: %s" % (k, v))

    failures = []
    for kind, want in checks:
        if kind == "machine" and pe.machine != want:
            failures.append("machine is %s, not %s" % (pe.machine, want))
        elif kind == "icon":
            for s in (int(x) for x in want.split(",")):
                if s not in sizes:
                    failures.append("the icon has no %d x %d image" % (s, s))
            if missing:
                failures.append("icon images missing: %s" % missing)
        elif kind == "version":
            if file_version != want or product_version != want:
                failures.append("fixed versions are %s / %s, not %s"
                                % (file_version, product_version, want))
        elif kind == "expect":
            key, _, value = want.partition("=")
            if strings.get(key) != value:
                failures.append("%s is %r, not %r" % (key, strings.get(key), value))
    for f in failures:
        print("FAIL: " + f)
    if checks and not failures:
        print("pe_resources: all %d checks passed" % len(checks))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
