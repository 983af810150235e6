// Makes the coarse world outline of graphics/coastline_data.cpp from Natural
// Earth's public-domain land polygons at 1:110 million, as packed in the npm
// package world-atlas 2.0.2 (file land-110m.json, TopoJSON; decoded here).
//
//   npm ci && node coastgen.mjs ../../graphics/coastline_data.cpp
//
// What it does:
//   1. decodes the TopoJSON arcs (delta-encoded, quantised) into rings;
//   2. keeps the land masses a person expects on a 540×270 world map: every
//      polygon of at least KEEP_AREA square degrees, plus a few smaller named
//      islands, and lakes (holes) of at least KEEP_HOLE_AREA;
//   3. turns longitudes west-positive and splits every ring where it crosses
//      the ±180 meridian, inserting the pair (±180, φ) → (∓180, φ);
//   4. simplifies each piece with Douglas-Peucker at TOLERANCE degrees (finer
//      in Europe), splits
//      segments longer than MAX_SEGMENT degrees, rounds to whole degrees,
//      clamps latitudes to -85..84, and repairs what rounding breaks
//      (repeated points, spikes, crossing or touching segments);
//   5. writes the outline table; the fill seeds are chosen afterwards by
//      coastgen_seedpick (seedpick.cpp), which needs the compiled outline.
//
// Output form: pairs (longitude west-positive, latitude) of whole degrees; a
// pair (0, 0) is a break before every polyline; every ring is closed (last
// point = first point); Antarctica runs from (180, φ) eastwards around the
// pole to (-180, φ), the same point.

import fs from 'fs';
import path from 'path';
import { fileURLToPath } from 'url';

const here = path.dirname(fileURLToPath(import.meta.url));
const INPUT = path.join(here, 'node_modules/world-atlas/land-110m.json');
const OUTPUT = process.argv[2] || path.join(here, '../../graphics/coastline_data.cpp');

const KEEP_AREA = 5.0;       // square degrees (plate carrée)
const KEEP_HOLE_AREA = 20.0;
const TOLERANCE = 1.0;       // degrees
// Europe and the Mediterranean, which this program's users know best, keep
// finer detail: (west, east longitude east-positive, south, north latitude).
const FINE_BOX = [-12, 45, 34, 72];
const FINE_TOLERANCE = 0.6;
const MAX_SEGMENT = 5;     // degrees, so a limb crossing leaves no visible gap
const LAT_MIN = -85, LAT_MAX = 84;

// Small islands kept by name (east longitude, latitude of a point inside).
const KEEP_NAMED = [
  ['Sri Lanka', 80.7, 7.8],
  ['Taiwan', 121.0, 23.7],
  ['Sicily', 14.2, 37.5],
  ['Sardinia', 9.0, 40.0],
];
// Polygons dropped although large enough (none at present).
const DROP_NAMED = [];
// Names for the comments of the table (east longitude, latitude inside).
const NAMES = [
  ['the Americas', -100, 40], ['Europe, Asia and Africa', 60, 50], ['Greenland', -40, 72],
  ['Australia', 134, -25], ['Baffin Island', -72, 69], ['New Guinea', 142, -5],
  ['Great Britain', -2, 53], ['Honshu and Kyushu', 138, 36.5], ['Caspian Sea', 51, 42],
  ['Borneo', 114, 1], ['Madagascar', 46.5, -19], ['Sumatra', 101.5, 0],
  ['Ellesmere Island', -78, 80], ['Victoria Island', -110, 71], ['Novaya Zemlya', 56, 73.5],
  ['Iceland', -19, 65], ['Berkner Island', -49, -79.5], ['Banks Island', -121, 73],
  ['Axel Heiberg Island', -91, 79.5], ['Devon Island', -87, 75.5], ['Spitsbergen', 16, 78.5],
  ['South Island', 171, -43.5], ['Sulawesi', 120, -2], ['Newfoundland', -56, 48.5],
  ['Melville Island', -111, 75.5], ['Severnaya Zemlya', 96, 80], ['North Island', 176, -38.5],
  ['Alexander Island', -71, -71], ['Tierra del Fuego', -69, -54], ['Java', 110, -7.3],
  ['Sakhalin', 142.7, 50], ['Cuba', -79, 22], ['Hokkaido', 143, 43.5], ['Luzon', 121, 16],
  ['Ireland', -8, 53], ['Prince of Wales Island', -99, 72.5],
  ['New Siberian Islands', 141, 75.3], ['Mindanao', 125, 7.5], ['Nordaustlandet', 22, 80],
  ['Southampton Island', -84, 64.3], ['Tasmania', 146.5, -42], ['Somerset Island', -93.5, 73],
  ['Hispaniola', -71.5, 19], ['Bathurst Island', -100, 75.7],
  ['Prince Patrick Island', -119.5, 76.7],
];
const nameOf = (ring, fallback) => {
  const lons = ring.map((p) => p[0]);
  if (Math.max(...lons) - Math.min(...lons) > 350 && ring.some((p) => p[1] < -80)) return 'Antarctica';
  const n = NAMES.find(([, x, y]) => inside(ring, x, y));
  return n ? n[0] : fallback;
};

// --- 1. TopoJSON decoding -------------------------------------------------
const topo = JSON.parse(fs.readFileSync(INPUT, 'utf8'));
const [sx, sy] = topo.transform.scale;
const [tx, ty] = topo.transform.translate;
const arcs = topo.arcs.map((a) => {
  let x = 0, y = 0;
  return a.map(([dx, dy]) => {
    x += dx;
    y += dy;
    return [x * sx + tx, y * sy + ty];
  });
});
const arcPoints = (i) => (i >= 0 ? arcs[i] : arcs[~i].slice().reverse());
function decodeRing(indices) {
  const pts = [];
  for (const i of indices) {
    const a = arcPoints(i);
    pts.push(...(pts.length ? a.slice(1) : a));
  }
  return pts;
}
const polygons = topo.objects.land.geometries[0].arcs.map((p) => p.map(decodeRing));

// --- helpers ---------------------------------------------------------------
// Signed area in square degrees; longitudes are unwrapped across ±180 first.
function signedArea(r) {
  const u = [r[0]];
  for (let i = 1; i < r.length; i++) {
    let x = r[i][0];
    while (x - u[i - 1][0] > 180) x -= 360;
    while (x - u[i - 1][0] < -180) x += 360;
    u.push([x, r[i][1]]);
  }
  let s = 0;
  for (let i = 0; i + 1 < u.length; i++) s += u[i][0] * u[i + 1][1] - u[i + 1][0] * u[i][1];
  return s / 2;
}
function inside(r, x, y) {
  let c = false;
  for (let i = 0, j = r.length - 1; i < r.length; j = i++) {
    const [xi, yi] = r[i], [xj, yj] = r[j];
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) c = !c;
  }
  return c;
}
const same = (a, b) => a[0] === b[0] && a[1] === b[1];

// --- 2. selection ----------------------------------------------------------
const kept = [];  // { name, ring (east lon), hole }
polygons.forEach((poly, k) => {
  const outer = poly[0];
  // A ring around the pole unwraps into an open band; its bounding box counts.
  const lons = outer.map((p) => p[0]);
  const area = Math.max(...lons) - Math.min(...lons) > 350 && outer.some((p) => p[1] < -80)
    ? 4000 : Math.abs(signedArea(outer));
  const named = KEEP_NAMED.find(([, x, y]) => inside(outer, x, y));
  const dropped = DROP_NAMED.find(([, x, y]) => inside(outer, x, y));
  if (dropped || (area < KEEP_AREA && !named)) return;
  kept.push({ name: named ? named[0] : nameOf(outer, `polygon ${k}`), ring: outer, hole: false, area });
  for (const h of poly.slice(1))
    if (Math.abs(signedArea(h)) >= KEEP_HOLE_AREA)
      kept.push({ name: nameOf(h, `lake in polygon ${k}`), ring: h, hole: true, area: Math.abs(signedArea(h)) });
});

// --- 3. west-positive, split at the ±180 meridian ---------------------------
// Returns { closed: true, points } for a ring that stays on the map, or
// { closed: false, chains } with chains running edge to edge.
function splitAtAntimeridian(ringEast) {
  const r = ringEast.map(([x, y]) => [-x, y]);
  if (same(r[0], r[r.length - 1])) r.pop();
  const n = r.length;
  const crossings = [];
  for (let i = 0; i < n; i++) {
    const a = r[i], b = r[(i + 1) % n];
    if (Math.abs(a[0] - b[0]) > 180) crossings.push(i);
  }
  if (crossings.length === 0) return { closed: true, points: r };
  // Walk from just after the first crossing, collecting chains.
  const chains = [];
  let chain = null;
  for (let s = 0; s < n; s++) {
    const i = (crossings[0] + 1 + s) % n;
    const a = r[i], b = r[(i + 1) % n];
    if (!chain) {
      const prev = r[(i - 1 + n) % n];
      chain = [[Math.sign(a[0]) * 180, crossingLat(prev, a)]];
    }
    if (Math.abs(Math.abs(a[0]) - 180) > 1e-9 || chain.length > 1 || a[1] !== chain[0][1])
      chain.push(a);
    if (Math.abs(a[0] - b[0]) > 180) {
      chain.push([Math.sign(a[0]) * 180, crossingLat(a, b)]);
      chains.push(dedupe(chain));
      chain = null;
    }
  }
  return { closed: false, chains };
}
function crossingLat(a, b) {
  const edge = Math.sign(a[0]) * 180;
  const bx = b[0] + (a[0] > 0 ? 360 : -360);
  const t = bx === a[0] ? 0 : (edge - a[0]) / (bx - a[0]);
  return a[1] + t * (b[1] - a[1]);
}
function dedupe(pts) {
  const out = [];
  for (const p of pts)
    if (!out.length || Math.hypot(p[0] - out[out.length - 1][0], p[1] - out[out.length - 1][1]) > 1e-6)
      out.push(p);
  return out;
}

// --- 4. simplification -------------------------------------------------------
function segDist(p, a, b) {
  const dx = b[0] - a[0], dy = b[1] - a[1];
  const l2 = dx * dx + dy * dy;
  let t = l2 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / l2 : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(p[0] - a[0] - t * dx, p[1] - a[1] - t * dy);
}
// The tolerance at a point (west-positive longitude, latitude).
function toleranceAt([x, y]) {
  const [w, e, south, north] = FINE_BOX;
  return -x >= w && -x <= e && y >= south && y <= north ? FINE_TOLERANCE : TOLERANCE;
}
function douglasPeucker(pts) {
  const keep = new Array(pts.length).fill(false);
  keep[0] = keep[pts.length - 1] = true;
  const stack = [[0, pts.length - 1]];
  while (stack.length) {
    const [i, j] = stack.pop();
    let best = -1, dmax = 0;
    for (let k = i + 1; k < j; k++) {
      const d = segDist(pts[k], pts[i], pts[j]) / toleranceAt(pts[k]);
      if (d > 1 && d > dmax) { dmax = d; best = k; }
    }
    if (best >= 0) {
      keep[best] = true;
      stack.push([i, best], [best, j]);
    }
  }
  return pts.filter((_, k) => keep[k]);
}
// A closed ring is simplified as two open halves between its westernmost and
// easternmost points, so the anchors do not depend on where the data starts.
function simplifyClosed(r) {
  let w = 0, e = 0;
  r.forEach((p, k) => {
    if (p[0] > r[w][0]) w = k;
    if (p[0] < r[e][0]) e = k;
  });
  const n = r.length;
  const walk = (from, to) => {
    const out = [];
    for (let k = from; ; k = (k + 1) % n) {
      out.push(r[k]);
      if (k === to) break;
    }
    return out;
  };
  const a = douglasPeucker(walk(w, e)), b = douglasPeucker(walk(e, w));
  return a.concat(b.slice(1));  // closed: last = first
}
function subdivide(pts) {
  const out = [pts[0]];
  for (let k = 1; k < pts.length; k++) {
    const a = pts[k - 1], b = pts[k];
    if (Math.abs(a[0] - b[0]) > 180) { out.push(b); continue; }
    // Great-circle length decides (a limb crossing leaves a gap that grows
    // with it); the map's pen-lift rule needs less than 100° of longitude.
    const c = Math.cos(((a[1] + b[1]) / 2) * (Math.PI / 180));
    const parts = Math.max(Math.ceil(Math.hypot((b[0] - a[0]) * c, b[1] - a[1]) / MAX_SEGMENT),
      Math.ceil(Math.abs(b[0] - a[0]) / 60));
    for (let s = 1; s < parts; s++) out.push([a[0] + ((b[0] - a[0]) * s) / parts, a[1] + ((b[1] - a[1]) * s) / parts]);
    out.push(b);
  }
  return out;
}
const roundPoint = ([x, y]) => [Math.round(x), Math.min(LAT_MAX, Math.max(LAT_MIN, Math.round(y)))];

// Removes repeated points and spikes (a, b, a) from a closed ring (last =
// first) or an open chain; the ends of a chain stay.
function clean(pts, closed) {
  let changed = true;
  while (changed) {
    changed = false;
    const out = [];
    for (const p of pts) if (!out.length || !same(out[out.length - 1], p)) out.push(p);
    pts = out;
    const n = pts.length;
    const lo = closed ? 0 : 1, hi = closed ? n - 1 : n - 1;
    for (let k = lo; k < hi; k++) {
      const prev = closed ? pts[(k - 1 + n - 1) % (n - 1)] : pts[k - 1];
      const next = pts[k + 1];
      if (Math.abs(pts[k][0]) === 180) continue;  // meridian pairs stay
      if (same(prev, next) || collinearBack(prev, pts[k], next)) {
        pts = pts.filter((_, m) => m !== k);
        if (closed && k === 0) pts[pts.length - 1] = pts[0];
        changed = true;
        break;
      }
    }
  }
  return pts;
}
// True when b lies on the line a-c but the path a → b → c turns back.
function collinearBack(a, b, c) {
  const cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]);
  const dot = (b[0] - a[0]) * (c[0] - b[0]) + (b[1] - a[1]) * (c[1] - b[1]);
  return cross === 0 && dot < 0;
}

// --- 5. build the pieces ---------------------------------------------------------
const pieces = [];  // { name, points (closed or chain), closed, hole }
for (const k of kept) {
  const s = splitAtAntimeridian(k.ring);
  if (s.closed) {
    let pts = simplifyClosed(s.points.concat([s.points[0]]));
    pts = clean(subdivide(pts).map(roundPoint), true);
    pieces.push({ name: k.name, points: pts, hole: k.hole, area: k.area, sourcePoints: s.points.concat([s.points[0]]) });
  } else {
    // Chains meet at the meridian in pairs (±180, φ) → (∓180, φ). Join them
    // back into one polyline in the ring's order; the crossing latitudes
    // are rounded once and shared by both sides.
    const joined = [];
    for (const c of s.chains) {
      let pts = douglasPeucker(c);
      pts = subdivide(pts).map(roundPoint);
      pts = clean(pts, false);
      joined.push(pts);
    }
    // Make each crossing pair share its latitude.
    for (let q = 0; q < joined.length; q++) {
      const a = joined[q], b = joined[(q + 1) % joined.length];
      b[0] = [b[0][0], a[a.length - 1][1]];
    }
    let pts = [].concat(...joined);
    if (joined.length > 1) pts.push(pts[0]);  // a ring crossing twice closes itself
    pieces.push({ name: k.name, points: pts, hole: k.hole, area: k.area, crossesMeridian: true,
      sourcePoints: [].concat(...s.chains) });
  }
}

// Rings that rounding has squashed to a line or a point are dropped.
for (let k = pieces.length - 1; k >= 0; k--) {
  const pc = pieces[k];
  if (!pc.crossesMeridian && pc.points.length < 4) {
    console.error(`${pc.name}: too small at whole degrees, dropped`);
    pieces.splice(k, 1);
  }
}

// --- 6. repairs: crossing and touching segments ---------------------------------
// Rounding to whole degrees makes narrow places touch or cross. Each conflict
// is mended by the smallest local change to one of the four points involved:
// moving it by one degree or dropping it, whichever leaves the fewest
// conflicts and stays closest to the original coast. The meridian pairs and
// the ends of open chains never move.
function orient(p, q, r) {
  return Math.sign((q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]));
}
function onSeg(p, q, r) {
  return Math.min(p[0], r[0]) <= q[0] && q[0] <= Math.max(p[0], r[0]) &&
    Math.min(p[1], r[1]) <= q[1] && q[1] <= Math.max(p[1], r[1]);
}
function intersects(a, b, c, d) {
  if (Math.max(a[0], b[0]) < Math.min(c[0], d[0]) || Math.max(c[0], d[0]) < Math.min(a[0], b[0]) ||
      Math.max(a[1], b[1]) < Math.min(c[1], d[1]) || Math.max(c[1], d[1]) < Math.min(a[1], b[1]))
    return false;
  const o1 = orient(a, b, c), o2 = orient(a, b, d), o3 = orient(c, d, a), o4 = orient(c, d, b);
  if (o1 !== o2 && o3 !== o4 && o1 && o2 && o3 && o4) return true;
  return (o1 === 0 && onSeg(a, c, b)) || (o2 === 0 && onSeg(a, d, b)) ||
    (o3 === 0 && onSeg(c, a, d)) || (o4 === 0 && onSeg(c, b, d));
}
const isClosed = (pts) => same(pts[0], pts[pts.length - 1]);
// Segment k joins points k-1 and k; the meridian jumps are not segments.
function segs(pts) {
  const out = [];
  for (let k = 1; k < pts.length; k++)
    if (Math.abs(pts[k - 1][0] - pts[k][0]) <= 100) out.push(k);
  return out;
}
function neighbours(pts, k, m) {
  if (Math.abs(k - m) <= 1) return true;
  const n = pts.length;
  return isClosed(pts) && ((k === 1 && m === n - 1) || (m === 1 && k === n - 1));
}
// Conflicts between piece i and every piece (itself included).
function conflictsOf(pcs, i) {
  const found = [];
  const pi = pcs[i].points;
  for (const k of segs(pi))
    for (let j = 0; j < pcs.length; j++) {
      const pj = pcs[j].points;
      for (const m of segs(pj)) {
        if (j === i && (m <= k || neighbours(pi, k, m))) continue;
        if (intersects(pi[k - 1], pi[k], pj[m - 1], pj[m])) found.push({ i, k, j, m });
      }
    }
  return found;
}
function distToOriginal(pc, p) {
  let d = Infinity;
  const o = pc.original;
  for (let k = 1; k < o.length; k++) if (Math.abs(o[k][0] - o[k - 1][0]) <= 100) d = Math.min(d, segDist(p, o[k - 1], o[k]));
  return d;
}
function movable(pts, k) {
  const n = pts.length;
  if (Math.abs(pts[k][0]) === 180) return false;
  if (!isClosed(pts) && (k === 0 || k === n - 1)) return false;
  return true;
}
function withChange(pts, k, p) {
  const out = pts.slice();
  const closed = isClosed(pts);
  const last = out.length - 1;
  if (p) {
    out[k] = p;
    if (closed && k === 0) out[last] = p;
    if (closed && k === last) out[0] = p;
    return clean(out, closed);
  }
  out.splice(k, 1);
  if (closed && k === 0) out[out.length - 1] = out[0];
  if (closed && k === last) out[0] = out[out.length - 1];
  return clean(out, closed);
}
function repairOnce(pcs) {
  let c = null;
  for (let i = 0; i < pcs.length && !c; i++) c = conflictsOf(pcs, i)[0];
  if (!c) return false;
  const options = [];
  for (const [i, k] of [[c.i, c.k - 1], [c.i, c.k], [c.j, c.m - 1], [c.j, c.m]]) {
    const pts = pcs[i].points;
    if (!movable(pts, k)) continue;
    const [x, y] = pts[k];
    const tries = [null];
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1], [1, 1], [1, -1], [-1, 1], [-1, -1]])
      if (y + dy >= LAT_MIN && y + dy <= LAT_MAX && !(x + dx === 0 && y + dy === 0)) tries.push([x + dx, y + dy]);
    for (const p of tries) {
      const changed = withChange(pts, k, p);
      if (changed.length < (isClosed(pts) ? 5 : 3)) continue;
      const saved = pcs[i].points;
      pcs[i].points = changed;
      const left = conflictsOf(pcs, i).length + (c.j !== i ? conflictsOf(pcs, c.j).length : 0);
      pcs[i].points = saved;
      const dev = p ? distToOriginal(pcs[i], p) : segDist(pts[k], pts[k - 1] || pts[pts.length - 2], pts[k + 1] || pts[1]) + 0.5;
      options.push({ i, changed, left, dev });
    }
  }
  if (!options.length) throw new Error(`cannot repair ${pcs[c.i].name} / ${pcs[c.j].name}`);
  options.sort((a, b) => a.left - b.left || a.dev - b.dev);
  pcs[options[0].i].points = options[0].changed;
  pcs[options[0].i].repairs = (pcs[options[0].i].repairs || 0) + 1;
  return true;
}
for (const pc of pieces) pc.original = pc.sourcePoints;
let repairs = 0;
while (repairOnce(pieces)) if (++repairs > 2000) throw new Error('repairs do not converge');
for (const pc of pieces) if (pc.repairs) console.error(`${pc.name}: ${pc.repairs} repairs`);
for (const pc of pieces)
  for (const p of pc.points)
    if (p[0] === 0 && p[1] === 0) throw new Error(`${pc.name}: a point (0, 0) would read as a break`);

// --- 7. order and output -------------------------------------------------------------
// The Americas first, starting at Panama; then the rest from the largest;
// Antarctica (the piece reaching the south pole) last.
const isAntarctica = (pc) => pc.name === 'Antarctica';
const americas = pieces.find((pc) => pc.name === 'the Americas');
pieces.sort((a, b) => (a === americas ? -1 : b === americas ? 1 : isAntarctica(a) - isAntarctica(b) || b.area - a.area));
if (americas) {
  const pts = americas.points.slice(0, -1);
  let start = 0;
  pts.forEach((p, k) => { if (Math.hypot(p[0] - 79, p[1] - 9) < Math.hypot(pts[start][0] - 79, pts[start][1] - 9)) start = k; });
  americas.points = pts.slice(start).concat(pts.slice(0, start), [pts[start]]);
}

const rows = [];
let total = 0;
for (const pc of pieces) {
  total += 1 + pc.points.length;
  rows.push(`    // ${pc.name}${pc.hole ? ' (lake)' : ''}: ${pc.points.length} points`);
  rows.push('    {0, 0},');
  for (let k = 0; k < pc.points.length; k += 8)
    rows.push('    ' + pc.points.slice(k, k + 8).map(([x, y]) => `{${x}, ${y}}`).join(', ') + ',');
}
console.error(`${pieces.length} polylines, ${total} pairs`);

let seeds = '    {-100, 50},  // a first seed; coastgen_seedpick chooses the real ones\n';
if (fs.existsSync(OUTPUT)) {
  const old = fs.readFileSync(OUTPUT, 'utf8');
  const m = old.match(/\/\/ BEGIN SEEDS\n([\s\S]*?)    \/\/ END SEEDS/);
  if (m) seeds = m[1];
}

const cpp = `// Generated by tools/coastgen (coastgen.mjs for the outline, coastgen_seedpick
// for the fill seeds) from Natural Earth's public-domain 1:110m land
// polygons (npm world-atlas 2.0.2, land-110m.json). Do not edit by hand;
// see tools/coastgen/README.md to make it again.
#include "graphics/coastline_data.h"

namespace umbrax {

// clang-format off
// Columns: longitude (whole degrees, west-positive), latitude (whole degrees).
// A pair (0, 0) lifts the pen: the next pair starts a new polyline.
constexpr GeoPair COASTLINE[] = {
${rows.join('\n')}
};
const std::span<const GeoPair> coastlineTable{COASTLINE};

// Columns: longitude (whole degrees, west-positive), latitude (whole degrees).
// One seed inside each separately filled land area on the map and on the
// globe's discs, filled from in this order.
constexpr GeoPair LAND_FILL_POINTS[] = {
    // BEGIN SEEDS
${seeds}    // END SEEDS
};
// clang-format on
const std::span<const GeoPair> landFillPoints{LAND_FILL_POINTS};

}  // namespace umbrax
`;
fs.writeFileSync(OUTPUT, cpp);
