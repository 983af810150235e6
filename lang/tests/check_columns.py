#!/usr/bin/env python3
"""Checks every column of lang/messages.def the way catalogue_test.cpp does.

For every entry and every text: each line (the text split at "\\n", a
trailing "\\n" giving an empty last line) is exactly WIDTH characters (Exact)
or at most WIDTH (Within), a mark "%1".."%9" counting as its two characters;
every text has as many lines as the English; its marks, sorted, are the
English's and count from 1 without a gap; every character is one of code
page 437 (with the glyphs of its bytes 0x01..0x1F and 0x7F, as
platform/cp437.h maps them). Characters are counted, not bytes, since the
program stores each as one byte of the code page.

Usage: check_columns.py [messages.def] [--allow-missing]
  --allow-missing  entries with fewer texts than the first entry's count
                   are passed over (and counted) instead of failing.
Exit status 0 when every entry passes.
"""
import os
import sys

# The glyphs platform/cp437.h gives the bytes 0x01..0x1F and 0x7F.
CONTROL_GLYPHS = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
    0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x2302,
}

LANGUAGES = ["de", "en", "es"]
ENGLISH = 1


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == "\\":
            n = body[i + 1]
            out.append({"n": "\n", "t": "\t", "\\": "\\", '"': '"', "'": "'"}[n])
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def entries(source):
    """Yields (line number, [ID, FIT, WIDTH], [texts]) for each UMBRAX_MSG."""
    pos = 0
    while True:
        start = source.find("UMBRAX_MSG(", pos)
        if start < 0:
            return
        # Skip the mention in the comment at the top.
        line_start = source.rfind("\n", 0, start) + 1
        if source[line_start:start].lstrip().startswith("//"):
            pos = start + 1
            continue
        i = start + len("UMBRAX_MSG(")
        args = []
        current_words = ""
        current_text = None
        while True:
            c = source[i]
            if c == '"':
                j = i + 1
                while source[j] != '"':
                    j += 2 if source[j] == "\\" else 1
                current_text = (current_text or "") + unescape(source[i + 1 : j])
                i = j + 1
            elif c in ",)":
                args.append(current_text if current_text is not None else current_words.strip())
                current_words, current_text = "", None
                i += 1
                if c == ")":
                    break
            else:
                if current_text is None:
                    current_words += c
                i += 1
        yield source.count("\n", 0, start) + 1, args[:3], args[3:]
        pos = i


def marks_of(text):
    return "".join(sorted(text[i + 1] for i in range(len(text) - 1)
                          if text[i] == "%" and "1" <= text[i + 1] <= "9"))


def not_in_code_page(text):
    bad = []
    for ch in text:
        try:
            ch.encode("cp437")
        except UnicodeEncodeError:
            if ord(ch) not in CONTROL_GLYPHS:
                bad.append(ch)
    return bad


# Codes of one group that a reader (or the program) must tell apart.
DISTINCT_GROUPS = [
    ["ResultBegin", "ResultEnd"],
    ["AbbrevPartial", "AbbrevAnnular", "AbbrevTotal", "AbbrevPenumbral"],
    ["ListSolar", "ListLunar"],
    ["MarkEast", "MarkWest", "MarkNorth", "MarkSouth"],
    ["StatusCentral", "StatusNonCentral"],
]
# The 67 characters of the path picture's legend (catalogue_test.cpp).
LEGEND_CHARS = 67
DATE_CHARS = len("-4713-01-01")


def check_together(table):
    """The rules that hold several entries of one language together."""
    faults = []
    for lang_index, lang in enumerate(LANGUAGES):
        def text(name):
            texts = table.get(name, [])
            return texts[lang_index] if lang_index < len(texts) else None

        for group in DISTINCT_GROUPS:
            words = [text(n) for n in group]
            if None not in words and len(set(words)) != len(words):
                faults.append(f"[{lang}] {', '.join(group)} are not distinct: {words}")
        # The phase code letters (solar, lunar, partial, annular, total,
        # central, penumbral) and the status bar's letters (kind at 0 and 1,
        # phase at 4..6, the annular letter its own entry).
        letters = text("PhaseCodeLetters")
        if letters is not None and len(set(letters)) != len(letters):
            faults.append(f"[{lang}] PhaseCodeLetters repeat a letter: {letters!r}")
        status = text("StatusLetters")
        if status is not None and text("StatusAnnular") is not None:
            lit = [status[0], status[1], status[4], text("StatusAnnular"), status[6]]
            if len(set(lit[:2])) != 2 or len(set(lit[2:])) != 3:
                faults.append(f"[{lang}] StatusLetters repeat a letter: {status!r}")
        months = text("MonthNames")
        if months and (len(months) != 36 or len({months[i:i + 3] for i in range(0, 36, 3)}) != 12):
            faults.append(f"[{lang}] MonthNames: not twelve distinct names of three: {months!r}")

        # The legend lines of the path picture (sizes as the test takes them).
        needed = ["TypePartial", "TypeAnnular", "TypeTotal", "TypeNameAnnularCentral",
                  "TypeNameTotalCentral", "LegendBand", "LegendCentralLine", "LegendGreatest",
                  "LegendLimits", "LegendHorizon", "LegendOutlines", "LegendTrack",
                  "LegendCurves", "LegendTotality"]
        if any(text(n) is None for n in needed):
            continue
        size = lambda *names: sum(len(text(n)) for n in names)
        widest_type = max(size(n) for n in needed[:5])
        first = DATE_CHARS + 1 + widest_type + size("LegendBand", "LegendCentralLine", "LegendGreatest")
        second = size("LegendLimits", "LegendHorizon", "LegendOutlines") + 1
        lunar = (DATE_CHARS + 1 + max(size("TypeTotal"), size("TypePartial")) +
                 size("LegendTrack", "LegendCurves", "LegendTotality", "LegendGreatest"))
        for what, n in (("first", first), ("second", second), ("lunar", lunar)):
            if n > LEGEND_CHARS:
                faults.append(f"[{lang}] the path legend's {what} line is {n} over {LEGEND_CHARS}")
    return faults


def check(path, allow_missing):
    with open(path, encoding="utf-8") as f:
        source = f.read()
    faults = []
    count = missing = 0
    table = {}
    for line_no, (name, fit, width), texts in entries(source):
        count += 1
        table[name] = texts
        where = f"{os.path.basename(path)}:{line_no} {name}"
        if len(texts) < len(LANGUAGES):
            if allow_missing and len(texts) >= 2:
                missing += 1
            else:
                faults.append(f"{where}: {len(texts)} texts, not {len(LANGUAGES)}")
                continue
        elif len(texts) > len(LANGUAGES):
            faults.append(f"{where}: {len(texts)} texts, more than {len(LANGUAGES)}")
            continue
        if fit not in ("Exact", "Within"):
            faults.append(f"{where}: fit {fit!r}")
            continue
        width = int(width)
        english = texts[ENGLISH]
        english_lines = english.split("\n")
        english_marks = marks_of(english)
        distinct = "".join(sorted(set(english_marks)))
        if distinct != "123456789"[: len(distinct)]:
            faults.append(f"{where}: the marks {distinct} leave a gap")
        for lang, text in zip(LANGUAGES, texts):
            lines = text.split("\n")
            if len(lines) != len(english_lines):
                faults.append(f"{where} [{lang}]: {len(lines)} lines, English {len(english_lines)}")
            for line in lines:
                if fit == "Exact" and len(line) != width:
                    faults.append(f"{where} [{lang}]: {len(line)} not {width}: \"{line}\"")
                elif fit == "Within" and len(line) > width:
                    faults.append(f"{where} [{lang}]: {len(line)} over {width}: \"{line}\"")
            if marks_of(text) != english_marks:
                faults.append(f"{where} [{lang}]: marks {marks_of(text)!r}, English {english_marks!r}")
            bad = not_in_code_page(text)
            if bad:
                faults.append(f"{where} [{lang}]: not in code page 437: {''.join(bad)!r}")
    faults += check_together(table)
    for fault in faults:
        print(fault)
    print(f"{count} entries, {missing} without all {len(LANGUAGES)} texts, {len(faults)} faults")
    return not faults


def main(argv):
    allow_missing = "--allow-missing" in argv
    paths = [a for a in argv[1:] if not a.startswith("--")]
    path = paths[0] if paths else os.path.join(os.path.dirname(__file__), "..", "messages.def")
    return 0 if check(path, allow_missing) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
