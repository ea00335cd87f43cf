#!/usr/bin/env python3
"""Writes one release zip (scripts/package calls it once per bitness):

    FOLDER/Brackenmoor.exe
    FOLDER/使用说明.txt        the user guide, docs/使用说明.md as GBK text with CR LF
    FOLDER/图片/*.png          the guide's pictures, which the text names

    tools/package_zip.py --exe EXE --guide docs/使用说明.md --version V --folder NAME \
                         --time EPOCH OUT.zip

The guide names the version as @VERSION@ (so that it has no number of its own to fall behind);
each is replaced by V, the version the program carries.

Names inside the zip are UTF-8 with the zip's UTF-8 flag set, which Windows Explorer reads;
every entry carries the given time, so the same files give the same zip. Only the standard
library.
"""
import os
import re
import sys
import time
import zipfile

PICTURES = "图片"


def width(text):
    """Columns the text takes in a fixed-width font (a Chinese character takes two)."""
    return sum(2 if ord(c) > 0x2E80 else 1 for c in text)


def guide_text(markdown, pictures):
    """The guide as plain text for Notepad; collects the pictures it names into `pictures`."""
    out = []
    in_code = False
    for line in markdown.splitlines():
        if line.startswith("```"):
            in_code = not in_code
            continue
        if in_code:
            out.append("    " + line)
            continue
        image = re.fullmatch(r"!\[(.*)\]\((.+)\)", line.strip())
        if image:
            name = os.path.basename(image.group(2))
            pictures.append(image.group(2))
            out.append("〔图：%s（见 %s\\%s）〕" % (image.group(1), PICTURES, name))
            continue
        if re.fullmatch(r"\|(\s*-+\s*\|)+", line.strip()):
            continue  # a table's rule line: the rows read well without it
        line = re.sub(r"\*\*(.+?)\*\*", r"\1", line)
        line = re.sub(r"`([^`]+)`", r"「\1」", line)
        # Markdown wants blanks around code and bold; Chinese text has none there.
        line = re.sub(r"(?<=[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef]) (?=「)", "", line)
        line = re.sub(r"」 (?=[\u3000-\u30ff\u4e00-\u9fff\uff00-\uffef])", "」", line)
        line = re.sub(r"(?<=[。！？：；，]) (?=[\u4e00-\u9fff])", "", line)
        heading = re.match(r"(#+) (.*)", line)
        if heading:
            level, title = len(heading.group(1)), heading.group(2)
            if level == 1:
                out += [title, "=" * width(title)]
            elif level == 2:
                out += [title, "-" * width(title)]
            else:
                out.append("■ " + title)
            continue
        out.append(line)
    return "\r\n".join(out).rstrip() + "\r\n"


def main(argv):
    args = {}
    rest = list(argv)
    out = None
    while rest:
        a = rest.pop(0)
        if a.startswith("--"):
            args[a[2:]] = rest.pop(0)
        else:
            out = a
    if not out or not all(k in args for k in ("exe", "guide", "version", "folder", "time")):
        print(__doc__, file=sys.stderr)
        return 2
    stamp = time.gmtime(int(args["time"]))[:6]
    guide_dir = os.path.dirname(os.path.abspath(args["guide"]))
    with open(args["guide"], encoding="utf-8") as f:
        pictures = []
        text = guide_text(f.read().replace("@VERSION@", args["version"]), pictures)
    try:
        guide_bytes = text.encode("gbk")
    except UnicodeEncodeError as e:
        bad = text[e.start:e.end]
        raise SystemExit("package_zip: the guide holds %r (U+%04X), which GBK lacks"
                         % (bad, ord(bad[0])))

    folder = args["folder"]
    entries = [(folder + "/", None), (folder + "/Brackenmoor.exe", args["exe"]),
               (folder + "/使用说明.txt", guide_bytes), (folder + "/" + PICTURES + "/", None)]
    seen = set()
    for p in pictures:
        name = os.path.basename(p)
        if name in seen:
            continue
        seen.add(name)
        path = os.path.join(guide_dir, p)
        if not os.path.isfile(path):
            raise SystemExit("package_zip: the guide names %s, which is missing" % p)
        entries.append(("%s/%s/%s" % (folder, PICTURES, name), path))

    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, source in entries:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 0  # MS-DOS attributes, as Windows' own zips have
            if source is None:
                info.external_attr = 0x10  # a folder
                z.writestr(info, b"")
                continue
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0x20  # an archive file
            if isinstance(source, bytes):
                data = source
            else:
                with open(source, "rb") as f:
                    data = f.read()
            z.writestr(info, data)

    # Read it back: every name as written, the UTF-8 flag on each name that needs it.
    with zipfile.ZipFile(out) as z:
        for info in z.infolist():
            if not info.filename.isascii() and not info.flag_bits & 0x800:
                raise SystemExit("package_zip: %s lacks the UTF-8 flag" % info.filename)
        if z.testzip() is not None:
            raise SystemExit("package_zip: %s is damaged" % out)
    print("package_zip: wrote %s (%d entries, %d pictures)" % (out, len(entries), len(seen)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
