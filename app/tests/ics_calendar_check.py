#!/usr/bin/env python3
"""umbrax-list --format ics read by a real calendar library (python3-icalendar):
the file parses, each eclipse is one event from its first to its last contact
in UTC, UIDs are unique and the same on a second run, lines are CRLF and at
most 75 octets, and the contacts show in the zone's clock time."""
import json
import os
import subprocess
import sys
from datetime import datetime, timezone

import icalendar

LIST = sys.argv[1]


def run(*args, env=None, status=0):
    r = subprocess.run([LIST, *args], capture_output=True, env=env, check=False)
    assert r.returncode == status, (r.returncode, r.stderr)
    return r.stdout if status == 0 else r.stderr.decode()


def check_lines(raw):
    assert raw.endswith(b"\r\n"), "the file ends CR LF"
    for line in raw.split(b"\r\n")[:-1]:
        assert b"\n" not in line and b"\r" not in line, line
        assert len(line) <= 75, (len(line), line)
        line.decode("utf-8")  # no UTF-8 sequence cut by folding


try:  # a second reader where it is installed (Debian: python3-vobject)
    import vobject
except ImportError:
    vobject = None


def events(raw):
    cal = icalendar.Calendar.from_ical(raw)
    assert cal["VERSION"] == "2.0"
    assert "PRODID" in cal
    found = [c for c in cal.walk() if c.name == "VEVENT"]
    if vobject is not None:
        other = vobject.readOne(raw.decode("utf-8"))
        ev = list(getattr(other, "vevent_list", []))
        assert len(ev) == len(found), (len(ev), len(found))
        for a, b in zip(ev, found):
            assert a.uid.value == str(b["UID"])
            assert a.summary.value == str(b["SUMMARY"])
            assert a.description.value == str(b["DESCRIPTION"])
            assert a.dtstart.value == b.decoded("DTSTART")
    return found


def main():
    env = dict(os.environ, SOURCE_DATE_EPOCH="1767225600", UMBRAX_LANG="en")
    # Global: every eclipse of 2026, its whole course.
    raw = run("2026", "2026", "--format", "ics", env=env)
    check_lines(raw)
    ev = events(raw)
    assert len(ev) == 4, len(ev)
    for e in ev:
        start, end = e.decoded("DTSTART"), e.decoded("DTEND")
        assert start.tzinfo is not None and start.utcoffset().total_seconds() == 0
        assert start < end, (start, end)
        assert "eclipse" in str(e["SUMMARY"])
        assert e.decoded("DTSTAMP") == datetime(2026, 1, 1, tzinfo=timezone.utc)
    total = ev[2]
    assert str(total["SUMMARY"]) == "Central total solar eclipse, 100 % of the Sun covered", total["SUMMARY"]
    # The same instants as the JSON list's first and last contacts.
    for e, line in zip(ev, run("2026", "2026", "--format", "json").decode().splitlines()):
        contacts = json.loads(line)["contacts"]
        for key, c in (("DTSTART", contacts[0]), ("DTEND", contacts[-1])):
            seconds = round((c["jd_ut"] - 2440587.5) * 86400)
            assert e.decoded(key) == datetime.fromtimestamp(seconds, timezone.utc), (key, c)
    assert len({str(e["UID"]) for e in ev}) == 4
    assert run("2026", "2026", "--format", "ics", env=env) == raw, "the same file twice"

    # Local with the zone's name: the event spans the contacts at the place,
    # the description tells them on Vienna's clock.
    raw = run("--next", "2", "--from", "2026-08-01", "--visibility", "local", "--place",
              "Wien;16.37;48.21;Europe/Vienna", "--format", "ics", env=env)
    check_lines(raw)
    ev = events(raw)
    assert len(ev) == 2
    aug = ev[0]
    assert str(aug["SUMMARY"]).startswith("Partial solar eclipse, 87 % of the Sun covered"), aug["SUMMARY"]
    assert aug.decoded("DTSTART") == datetime(2026, 8, 12, 17, 22, 0, tzinfo=timezone.utc), aug.decoded("DTSTART")
    assert aug.decoded("DTEND") == datetime(2026, 8, 12, 19, 3, 10, tzinfo=timezone.utc), aug.decoded("DTEND")
    description = str(aug["DESCRIPTION"])
    assert "Begins partial: 2026-08-12 19:22:00 CEST" in description, description
    assert "Deepest phase seen: at set, 2026-08-12 20:10:16 CEST" in description, description
    assert "Saros 126, member 48 of 72" in description, description
    assert str(aug["LOCATION"]) == "Wien"
    assert abs(float(aug["GEO"].latitude) - 48.21) < 1e-9 and abs(float(aug["GEO"].longitude) - 16.37) < 1e-9
    # The UID names the eclipse and the place: another place, another UID.
    other = events(run("--next", "1", "--from", "2026-08-01", "--visibility", "local", "--place",
                       "Linz;14.29;48.31;1", "--format", "ics", env=env))
    assert str(other[0]["UID"]) != str(aug["UID"])

    # The words in the language chosen: German with --lang de.
    de = events(run("--lang", "de", "2026", "2026", "--format", "ics", env=env))
    assert str(de[2]["SUMMARY"]) == "Sonnenfinsternis (total-zentral), 100 % der Sonne bedeckt", de[2]["SUMMARY"]
    assert "Maximum total-zentral: 2026-08-12" in str(de[2]["DESCRIPTION"]), de[2]["DESCRIPTION"]
    assert "Saros 126, Glied 48 von 72" in str(de[2]["DESCRIPTION"]), de[2]["DESCRIPTION"]

    # A calendar for a region, or with penumbral judging, never shares a UID
    # with the global one: importing both keeps every event.
    glob = {str(e["UID"]) for e in ev} | {str(e["UID"]) for e in events(raw)}
    whole = {str(e["UID"]) for e in events(run("2026", "2026", "--format", "ics", env=env))}
    region = {str(e["UID"]) for e in events(run("2026", "2026", "--format", "ics", "--visibility", "regional", env=env))}
    # With penumbral judging a lunar event spans the penumbral contacts: its
    # own UID; the solar events are the same events as without it.
    penumbral = {str(e["UID"]) for e in events(run("2026", "2026", "--format", "ics", "--penumbral", env=env))}
    lunar = {u for u in penumbral if u.startswith("lunar-")}
    assert region and not (region & whole), (region, whole)
    assert lunar and not (lunar & whole) and not (lunar & region), penumbral
    assert penumbral - lunar == {u for u in whole if u.startswith("solar-")}
    assert not (glob & region)

    # A name with a control character cannot go into the file: refused.
    for name in ("CR\rX", "LF\nX", "Tab\tX"):
        err = run("--next", "1", "--visibility", "local", "--place", name + ";16.37;48.21;1",
                  "--format", "ics", env=env, status=2)
        assert "control character" in err, err

    # Before 1582-10-15 the description's dates are Julian and it says so;
    # DTSTART is Gregorian: 10 days later than the Julian date in 1500.
    old = events(run("1500", "1500", "--format", "ics", env=env))
    assert old
    for e in old:
        d = str(e["DESCRIPTION"])
        assert "The dates above are Julian (before 15 Oct 1582)" in d, d
    first = old[0]
    julian_day = str(first["DESCRIPTION"]).split(": ", 1)[1][:10]
    shift = (first.decoded("DTSTART").date() - datetime.strptime(julian_day, "%Y-%m-%d").date()).days
    assert shift in (9, 10), (shift, julian_day, first.decoded("DTSTART"))
    gregorian = events(run("2026", "2026", "--format", "ics", env=env))
    assert all("Julian" not in str(e["DESCRIPTION"]) for e in gregorian)
    print("ok")


main()
