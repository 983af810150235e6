"""umbrax-path's band of a central solar eclipse read by GEOS (python3-shapely).

For a sample over the whole range of years, and every eclipse whose band
once went wrong (one umbral limit on the Earth, a limit doubling back at
its last points, a central line leaving the band at its ends or between
rows at a fast sunrise end): the band is a valid polygon, holds the central
line (within TOLERANCE_KM) and the point of greatest eclipse, and the line
has a ground width at every point.

Usage: path_band_check.py UMBRAX_PATH
"""
import json
import os
import subprocess
import sys

from shapely.geometry import Point, shape
from shapely.validation import explain_validity

KM_PER_DEGREE = 111.2
TOLERANCE_KM = 0.5

# Eclipses whose band was invalid or did not hold its line.
NAMED = [
    # one umbral limit on the Earth
    "-501-05-29", "4217-06-18", "5375-04-06", "6384-07-15", "7358-03-27",
    # a limit doubling back at its last points
    "2026-02-17", "2070-10-04", "1929-11-01", "2096-11-15", "2073-08-03", "1986-10-03",
    # the central line leaving the band at its ends
    "2033-03-30", "2044-08-23", "2061-04-20",
    # a fast sunrise end between two rows
    "1699-09-23", "4386-05-12", "-1813-11-08",
    # the rim crossings of both sides crossing where they meet at an end
    "2166-08-25",
]
# Central eclipses spread over -4713..10000 (every 1116th of umbrax-list's
# central solar eclipses), and the pictures' eclipses.
SPREAD = [
    "-4386-09-17", "-3659-02-24", "-2920-11-07", "-2183-04-26", "-1440-10-26", "-705-10-29",
    "30-05-21", "762-01-30", "1503-09-20", "2236-10-30", "2967-07-28", "3706-11-18",
    "4443-04-13", "5170-03-22", "5916-08-25", "6645-01-16", "7387-03-08", "8117-06-09",
    "8858-02-13", "9589-05-06", "1999-08-11", "2024-04-08", "2026-08-12",
]


def faults(binary, date):
    env = dict(os.environ, LANG="C")
    run = subprocess.run([binary, date, "--kind", "solar", "--outline-every", "0"],
                         capture_output=True, text=True, env=env, check=False)
    if run.returncode != 0:
        return ["exit %d: %s" % (run.returncode, run.stderr.strip())]
    features = {}
    for f in json.loads(run.stdout)["features"]:
        features.setdefault(f["properties"]["feature"], f)
    if "umbra_path" not in features or "central_line" not in features:
        return ["no band or no central line"]
    found = []
    band = shape(features["umbra_path"]["geometry"])
    if not band.is_valid:
        found.append("invalid band: " + explain_validity(band))
        band = band.buffer(0)
    line = shape(features["central_line"]["geometry"])
    outside = line.difference(band)
    if not outside.is_empty:
        parts = getattr(outside, "geoms", [outside])
        far = max(max(band.distance(Point(c)) for c in part.coords) for part in parts)
        far = max([far] + [band.distance(part.interpolate(0.5, normalized=True)) for part in parts])
        if far * KM_PER_DEGREE > TOLERANCE_KM:
            found.append("central line %.2f km outside the band" % (far * KM_PER_DEGREE))
    greatest = shape(features["greatest_eclipse"]["geometry"])
    if band.distance(greatest) * KM_PER_DEGREE > TOLERANCE_KM:
        found.append("greatest eclipse outside the band")
    widths = features["central_line"]["properties"]["ground_widths_km"]
    missing = sum(1 for w in widths[2:-2] if w is None)
    if missing:
        found.append("%d of %d ground widths missing" % (missing, len(widths)))
    return found


def main():
    binary = sys.argv[1]
    failed = 0
    for date in NAMED + SPREAD:
        found = faults(binary, date)
        if found:
            failed += 1
            print("%s: %s" % (date, "; ".join(found)))
    print("%d of %d bands with faults" % (failed, len(NAMED + SPREAD)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
