#!/usr/bin/env python3
"""Checks that a JSON list made after fields were added holds every byte of
the same list made before: each new line, less the fields added to the
contacts (obscuration_pct, time_local), is the old line without its closing
brace, followed by the top-level fields added.
Usage: scripts/json-additions-check.py OLD.jsonl NEW.jsonl"""
import re
import sys

old = open(sys.argv[1], 'rb').read().splitlines()
new = open(sys.argv[2], 'rb').read().splitlines()
pat = re.compile(rb',"obscuration_pct":[-0-9.eE+]+(?=[,}])|,"time_local":"[^"]*"(?=[,}])')
bad = 0
for o, n in zip(old, new):
    i = n.index(b'"contacts":[')
    # cut the contacts array of the new line: up to the "]," that closes it
    depth = 0; k = i + len(b'"contacts":')
    while True:
        ch = n[k:k+1]
        if ch == b'[' or ch == b'{': depth += 1
        elif ch == b']' or ch == b'}': depth -= 1
        elif ch == b'"':
            k += 1
            while n[k:k+1] != b'"': k += 2 if n[k:k+1] == b'\\' else 1
        k += 1
        if depth == 0: break
    head = n[:i] + pat.sub(b'', n[i:k])
    if o[:-1] != head:
        bad += 1
        if bad < 3: print(o[:200]); print(head[:200])
print(sys.argv[2], len(new), "lines,", bad, "differ")
sys.exit(1 if bad or len(old) != len(new) else 0)
