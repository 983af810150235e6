#!/usr/bin/env python3
"""Compares the coefficient tables of the astronomy sources with the tables of
the system description they were transcribed from.

Usage: check_tables.py path/to/description.md [repository root]

Every table is checked twice: once value by value (as exact decimals, so that
"0.70" equals "0.7" and "+2.6929" equals "2.6929"), and once by shape (rows and
columns per row). For the constants written inline in formulas, every number
of the formula text must occur as a literal in the source file. Exits with 1
and lists the differences when anything does not match.
"""

import re
import sys
from decimal import Decimal
from pathlib import Path

NUMBER = re.compile(r"[-+]?(?:\d+\.\d*|\.\d+|\d+)(?:[eE][-+]?\d+)?")


def normalise(text):
    """Unicode minus to ASCII, exponents like 10⁻⁵ to e-5, thin spaces out."""
    text = text.replace("\u2212", "-").replace("\u2009", "").replace("\u202f", "")
    sup = str.maketrans("⁰¹²³⁴⁵⁶⁷⁸⁹⁻", "0123456789-")
    text = re.sub(r"·10([⁻⁰¹²³⁴⁵⁶⁷⁸⁹]+)", lambda m: "e" + m.group(1).translate(sup), text)
    return text


def dec(s):
    return Decimal(s.lstrip("+"))


# --- the description ---------------------------------------------------------


def table_after(doc, marker, occurrence=1):
    """Rows (lists of cell texts) of the first markdown table after marker."""
    pos = -1
    for _ in range(occurrence):
        pos = doc.find(marker, pos + 1)
        if pos < 0:
            raise SystemExit(f"marker not found in the description: {marker!r}")
    lines = doc[pos:].splitlines()
    rows, started = [], False
    for line in lines[1:]:
        s = line.strip()
        if s.startswith("|"):
            started = True
            cells = [c.strip() for c in s.strip("|").split("|")]
            if all(re.fullmatch(r"-+", c) for c in cells):
                continue
            rows.append(cells)
        elif started:
            break
    return rows[1:]  # without the head


def numeric_rows(rows, skip_columns=0, take=None):
    out = []
    for r in rows:
        cells = r[skip_columns:]
        if take is not None:
            cells = cells[:take]
        out.append([dec(normalise(c)) for c in cells if c != ""])
    return out


# --- the sources ---------------------------------------------------------------


def strip_comments(src):
    src = re.sub(r"/\*.*?\*/", "", src, flags=re.S)
    return re.sub(r"//[^\n]*", "", src)


def initializer(src, name):
    """The text between the braces of `name ... = { ... };`."""
    m = re.search(r"\b" + re.escape(name) + r"\b[^=;{]*=\s*\{", src)
    if not m:
        raise SystemExit(f"array {name} not found")
    depth, i = 1, m.end()
    while depth:
        if src[i] == "{":
            depth += 1
        elif src[i] == "}":
            depth -= 1
        i += 1
    return src[m.end() : i - 1]


def source_rows(src, name, columns=None):
    """Rows of a braced initializer; a flat one is cut into rows of `columns`."""
    body = strip_comments(initializer(src, name))
    groups = re.findall(r"\{([^{}]*)\}", body)
    if groups:
        return [[dec(x) for x in NUMBER.findall(g)] for g in groups]
    flat = [dec(x) for x in NUMBER.findall(body)]
    if columns is None:
        return [flat]
    return [flat[i : i + columns] for i in range(0, len(flat), columns)]


# --- checks ------------------------------------------------------------------------

failures = []


def compare(label, want_rows, got_rows):
    # First pass: the shape.
    if len(want_rows) != len(got_rows):
        failures.append(f"{label}: {len(want_rows)} rows in the text, {len(got_rows)} in the source")
    for i, (w, g) in enumerate(zip(want_rows, got_rows), 1):
        if len(w) != len(g):
            failures.append(f"{label} row {i}: {len(w)} columns in the text, {len(g)} in the source")
    # Second pass: every value, flattened, so a shifted value shows up too.
    flat_w = [x for r in want_rows for x in r]
    flat_g = [x for r in got_rows for x in r]
    for i, (w, g) in enumerate(zip(flat_w, flat_g)):
        if w != g:
            failures.append(f"{label} value {i + 1}: text {w}, source {g}")
    if len(flat_w) != len(flat_g):
        failures.append(f"{label}: {len(flat_w)} values in the text, {len(flat_g)} in the source")
    print(f"{label:40s} {len(want_rows):4d} rows, {len(flat_w):4d} values")


def inline_constants(label, text, src, ordered=True):
    """Every number of a formula text must occur as a literal of the source;
    with `ordered`, in the formula's order, close together (so that a digit
    changed in the source, or two constants swapped, is caught)."""
    text = re.sub(r"(?m)^\s*\d+\.\s", " ", text)  # list numbering
    text = re.sub(r"\b\d+\.(?=\s)", " ", text)  # "step 3." and the like
    text = re.sub(r"\(about [^)]*\)|, about [^)]*\)", ")", text)  # rounded restatements
    # Small integers (multipliers, 2 of 2pi) are structure, not constants.
    wanted = [abs(dec(x)) for x in NUMBER.findall(normalise(text)) if not re.fullmatch(r"[-+]?\d", x)]
    have = [abs(dec(x)) for x in NUMBER.findall(strip_comments(src))]
    missing = [str(x) for x in wanted if x not in set(have)]
    if missing:
        failures.append(f"{label}: not in the source: {', '.join(missing)}")
    elif ordered and wanted:
        window = 4 * len(wanted) + 8
        found = False
        for start in (i for i, x in enumerate(have) if x == wanted[0]):
            j = start
            for w in wanted[1:]:
                while j < len(have) and j < start + window and have[j] != w:
                    j += 1
                if j >= len(have) or j >= start + window:
                    break
            else:
                found = True
                break
        if not found:
            failures.append(f"{label}: constants not found in this order in the source: "
                            + ", ".join(str(x) for x in wanted))
    print(f"{label:40s} {len(wanted):4d} inline constants")


def section(doc, title):
    """The text of the top-level section whose heading ends in `title`."""
    start = re.search(r"^# [^\n]*: " + re.escape(title) + r"$", doc, re.M)
    if start is None:
        sys.exit(f"section not found: {title}")
    end = re.search(r"^# ", doc[start.end():], re.M)
    return doc[start.start(): start.end() + end.start()] if end else doc[start.start():]


def main():
    if len(sys.argv) < 2:
        sys.exit("usage: check_tables.py DESCRIPTION.md [SOURCE_ROOT]")
    doc_path = Path(sys.argv[1])
    root = Path(sys.argv[2]) if len(sys.argv) > 2 else Path(__file__).resolve().parents[2]
    doc = normalise(doc_path.read_text(encoding="utf-8"))
    sun = (root / "astro/sun.cpp").read_text()
    moon = (root / "astro/moon.cpp").read_text()
    equ = (root / "astro/equatorial.cpp").read_text()
    dt = (root / "astro/delta_t.cpp").read_text()
    cal = (root / "astro/calendar.cpp").read_text()
    fit = (root / "astro/chebyshev_fit.cpp").read_text()

    sun_part = section(doc, "Solar coordinates")
    moon_part = section(doc, "Lunar coordinates")
    equ_part = section(doc, "Equatorial coordinates and nutation")
    dt_part = section(doc, "Delta-T model and table file")

    # Sun.
    compare("sun mean arguments", numeric_rows(table_after(sun_part, "1. Mean arguments"), 1),
            source_rows(sun, "MEAN_ARGUMENTS"))
    for title, name in (("Venus (and the Earth's elliptic terms), 23 rows:", "VENUS_TERMS"),
                        ("Mars, 13 rows:", "MARS_TERMS"), ("Jupiter, 12 rows:", "JUPITER_TERMS"),
                        ("Saturn, 4 rows:", "SATURN_TERMS")):
        compare(f"sun {name}", numeric_rows(table_after(sun_part, title), 1), source_rows(sun, name))
    for marker in ("ΔL += 6.45", "ΔR += 30.76", "ΔB += 0.576", "ΔL += 6.40", "λ = 360·frac(0.7859453",
                   "R = 1.0001398", "β = ΔB / 3600", "2π is taken as the constant"):
        line = sun_part[sun_part.index(marker):].splitlines()[0]
        inline_constants(f"sun {marker[:24]}", line, sun)

    # Moon.
    compare("moon fundamental arguments",
            numeric_rows(table_after(moon_part, "2. Arguments, each"), 1, 3),
            source_rows(moon, "FUNDAMENTAL_ARGUMENTS"))
    multiples = table_after(moon_part, "3. Tables of multiples:")
    compare("moon largest multiples", [[dec(r[2]) for r in multiples]], source_rows(moon, "MAX_MULTIPLE"))
    for r in multiples:
        inline_constants(f"moon factor e of {r[1]}", r[3].replace("ΔΓ₀", ""), moon)
    compare("moon main series", numeric_rows(table_after(moon_part, "Main series, 104 rows"), 1),
            source_rows(moon, "MAIN_TERMS"))
    compare("moon latitude terms", numeric_rows(table_after(moon_part, "Further latitude terms, 10 rows"), 1),
            source_rows(moon, "LATITUDE_TERMS"))
    compare("moon planetary terms", numeric_rows(table_after(moon_part, "7. Planetary terms"), 0),
            source_rows(moon, "PLANETARY_TERMS"))
    step1 = moon_part[moon_part.index("1. Long-period corrections") : moon_part.index("2. Arguments, each")]
    inline_constants("moon long-period corrections", step1.replace("s1", "").replace("s2", "").replace(
        "s3", "").replace("s4", "").replace("s5", "").replace("s6", "").replace("s7", ""), moon)
    step8 = moon_part[moon_part.index("8. Result:") : moon_part.index("Main series, 104 rows")]
    # Named constants (2 pi, arcseconds per radian) stand between these, so
    # only their presence is checked.
    inline_constants("moon result", step8, moon, ordered=False)
    inline_constants("moon constants", "6.283185308 206264.81 3422.7", moon, ordered=False)

    # Equatorial coordinates and nutation.
    compare("nutation arguments", numeric_rows(table_after(equ_part, "`NUTATION_EQUATORIAL`:"), 1),
            source_rows(equ, "NUTATION_ARGUMENTS"))
    for marker in ("Mean obliquity in degrees", "Mean obliquity in radians", "Δψ = (", "Δε = (",
                   "with 2π taken as", "τ = 8.32"):
        line = equ_part[equ_part.index(marker):].splitlines()[0]
        line = line.replace("2(", "(").replace("2Ω", "Ω").replace("/ 206264.8062", "")
        inline_constants(f"equatorial {marker[:24]}", line, equ, ordered=not marker.startswith("τ"))
    inline_constants("nutation constants", "206264.8062 6.283185307", equ, ordered=False)

    # Delta-T.
    century = re.search(r"`centuryTable`, year: value \(seconds\): (.*)", dt_part).group(1)
    pairs = re.findall(r"(-?\d+): (-?[\d.]+)", century)
    years = [int(y) for y, _ in pairs]
    if years != list(range(-1000, 1701, 100)):
        failures.append("centuryTable: the years in the text are not -1000..1700 by 100")
    compare("delta-T century table", [[dec(v) for _, v in pairs]], source_rows(dt, "CENTURY_TABLE"))
    year_rows = table_after(dt_part, "`yearTable`, built-in values")
    decades = [int(r[0]) for r in year_rows]
    if decades != list(range(1700, 2001, 10)):
        failures.append("yearTable: the decades in the text are not 1700..2000")
    compare("delta-T year table", numeric_rows(year_rows, 1), source_rows(dt, "YEAR_TABLE", 10))
    compare("delta-T adjustment p(y)", numeric_rows(table_after(dt_part, "The adjustment p(y)"), 1),
            [r[-3:] for r in source_rows(dt, "ADJUSTMENT")])
    rules = dt_part[dt_part.index("1. `DELTA_T`(T):") : dt_part.index("The adjustment p(y)")]
    inline_constants("delta-T rules", rules, dt, ordered=False)

    # Calendar, sidereal time and fits.
    cal_part = section(doc, "Calendar and sidereal time")
    algorithms = cal_part[cal_part.index("**Algorithms**") : cal_part.index("**Edge cases")]
    inline_constants("calendar and sidereal time", algorithms, cal)
    inline_constants("fits", "3.1415926535898", fit)

    if failures:
        print("\nDIFFERENCES:")
        for f in failures:
            print("  " + f)
        return 1
    print("\nall tables agree with the text")
    return 0


if __name__ == "__main__":
    sys.exit(main())
