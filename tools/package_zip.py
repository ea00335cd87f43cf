#!/usr/bin/env python3
"""Writes one release zip (scripts/package calls it once per bitness):

    FOLDER/Brackenmoor.exe
    FOLDER/使用说明.html       the user guide as one web page, its pictures inside it (opens in
                               any browser with a double-click)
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
import base64
import html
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


def inline_html(text, picture):
    """One line's inline Markdown as HTML: code, bold, pictures (as data URIs) and links."""
    out = []
    pos = 0
    pattern = re.compile(r"`([^`]+)`|\*\*(.+?)\*\*|!\[([^\]]*)\]\(([^)]+)\)|\[([^\]]+)\]\(([^)]+)\)")
    for m in pattern.finditer(text):
        out.append(html.escape(text[pos:m.start()], quote=False))
        if m.group(1) is not None:
            out.append("<code>%s</code>" % html.escape(m.group(1), quote=False))
        elif m.group(2) is not None:
            out.append("<strong>%s</strong>" % inline_html(m.group(2), picture))
        elif m.group(4) is not None:
            out.append('<img alt="%s" src="%s">' % (html.escape(m.group(3)), picture(m.group(4))))
        else:
            out.append("%s" % inline_html(m.group(5), picture))  # links lead nowhere offline
        pos = m.end()
    out.append(html.escape(text[pos:], quote=False))
    return "".join(out)


def guide_html(markdown, guide_dir, title):
    """The guide as one HTML page (UTF-8), every picture inside it as a data: URI."""

    def picture(path):
        full = os.path.join(guide_dir, path)
        if not os.path.isfile(full):
            raise SystemExit("package_zip: the guide names %s, which is missing" % path)
        with open(full, "rb") as f:
            return "data:image/png;base64," + base64.b64encode(f.read()).decode("ascii")

    body = []
    lines = markdown.splitlines()
    i = 0
    paragraph = []

    def flush():
        if paragraph:
            body.append("<p>%s</p>" % inline_html(" ".join(paragraph), picture))
            paragraph.clear()

    while i < len(lines):
        line = lines[i]
        stripped = line.strip()
        if stripped.startswith("```"):
            flush()
            code = []
            i += 1
            while i < len(lines) and not lines[i].strip().startswith("```"):
                code.append(lines[i])
                i += 1
            body.append("<pre>%s</pre>" % html.escape("\n".join(code), quote=False))
            i += 1
            continue
        heading = re.match(r"(#{1,6}) (.*)", line)
        if heading:
            flush()
            level = len(heading.group(1))
            body.append("<h%d>%s</h%d>" % (level, inline_html(heading.group(2), picture), level))
        elif stripped.startswith("|"):
            flush()
            rows = []
            while i < len(lines) and lines[i].strip().startswith("|"):
                rows.append(lines[i].strip())
                i += 1
            table = ["<table>"]
            for n, row in enumerate(rows):
                if re.fullmatch(r"\|(\s*:?-+:?\s*\|)+", row):
                    continue
                cells = [c.strip() for c in row.strip("|").split("|")]
                tag = "th" if n == 0 else "td"
                table.append("<tr>%s</tr>" % "".join(
                    "<%s>%s</%s>" % (tag, inline_html(c, picture), tag) for c in cells))
            table.append("</table>")
            body.append("\n".join(table))
            continue
        elif re.match(r"(- |\d+\. )", stripped):
            flush()
            ordered = bool(re.match(r"\d+\. ", stripped))
            items = []
            while i < len(lines) and re.match(r"(- |\d+\. )", lines[i].strip()):
                items.append(re.sub(r"^(- |\d+\. )", "", lines[i].strip()))
                i += 1
                # A line indented under an item goes on with it.
                while i < len(lines) and lines[i].startswith("  ") and lines[i].strip():
                    items[-1] += " " + lines[i].strip()
                    i += 1
            tag = "ol" if ordered else "ul"
            body.append("<%s>%s</%s>" % (tag, "".join(
                "<li>%s</li>" % inline_html(item, picture) for item in items), tag))
            continue
        elif not stripped:
            flush()
        else:
            paragraph.append(stripped)
        i += 1
    flush()
    style = ("body{font-family:'Microsoft YaHei','SimSun',sans-serif;max-width:60em;margin:2em auto;"
             "padding:0 1em;line-height:1.6}table{border-collapse:collapse;margin:1em 0}"
             "th,td{border:1px solid #999;padding:.3em .6em;vertical-align:top}th{background:#eee}"
             "img{max-width:100%;border:1px solid #ccc}code,pre{font-family:'SimSun',monospace;"
             "background:#f4f4f4}pre{padding:.6em;overflow:auto}")
    return ("<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>%s</title>\n<style>%s</style>\n</head>\n<body>\n%s\n</body>\n</html>\n"
            % (html.escape(title), style, "\n".join(body)))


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
        markdown = f.read().replace("@VERSION@", args["version"])
    pictures = []
    text = guide_text(markdown, pictures)
    page = guide_html(markdown, guide_dir, "Brackenmoor 使用说明").encode("utf-8")
    try:
        guide_bytes = text.encode("gbk")
    except UnicodeEncodeError as e:
        bad = text[e.start:e.end]
        raise SystemExit("package_zip: the guide holds %r (U+%04X), which GBK lacks"
                         % (bad, ord(bad[0])))

    folder = args["folder"]
    entries = [(folder + "/", None), (folder + "/Brackenmoor.exe", args["exe"]),
               (folder + "/使用说明.html", page), (folder + "/使用说明.txt", guide_bytes),
               (folder + "/" + PICTURES + "/", None)]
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
