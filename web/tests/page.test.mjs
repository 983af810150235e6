// The page in a real browser (Debian's Chromium, headless, driven by
// playwright-core): opened from file://, it gets ready without a request
// leaving it or an error logged; a click on the map gives the place's
// contacts as umbrax-list computes them; a list gives the eclipses
// umbrax-list lists. Screenshots of the main views go to docs/.
//   node web/tests/page.test.mjs [PAGE/index.html]
// (default: build-web/page/index.html; umbrax-list from build/app, else
// UMBRAX_LIST).
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const page = resolve(process.argv[2] || join(root, 'build-web/page/index.html'));
const pageUrl = pathToFileURL(page).href;
const LIST = process.env.UMBRAX_LIST || join(root, 'build/app/umbrax-list');
const SHOTS = process.env.UMBRAX_SHOTS;  // a folder: screenshots are kept there
const TIME_TOLERANCE_S = 0.05;

let browser, profile;
const requests = [];
const errors = [];
const timings = {};

before(async () => {
  profile = mkdtempSync(join(tmpdir(), 'umbrax-chromium-'));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    viewport: { width: 1280, height: 760 },
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  browser.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith('file://') && !url.startsWith('blob:') && !url.startsWith('data:')) requests.push(url);
  });
});

after(async () => {
  await browser?.close();
  rmSync(profile, { recursive: true, force: true });
  console.log('timings', JSON.stringify(timings));
});

async function open(hash) {
  const p = await browser.newPage();
  p.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  p.on('pageerror', (e) => errors.push(String(e)));
  const start = Date.now();
  await p.goto(pageUrl + hash);
  await p.waitForSelector('html[data-ready]', { timeout: 20000 });
  timings.ready_ms = Date.now() - start;
  await p.waitForFunction(() => !document.documentElement.hasAttribute('data-busy'));
  return p;
}

function list(args) {
  return execFileSync(LIST, args, { env: { ...process.env, LANG: 'C', UMBRAX_LANG: 'en' } }).toString();
}

const seconds = (iso) => Date.parse(iso) / 1000;

test('the page opens from a file with no request and no error', async () => {
  const p = await open('#lang=en');
  assert.equal(await p.title(), 'UMBRAX - eclipse map');
  assert.ok(await p.$('svg path.land'));
  // The next eclipses from today, as umbrax-list --next gives them.
  await p.waitForSelector('[data-eclipse]');
  const today = await p.evaluate(() => new Date().toISOString().slice(0, 10));
  const next = await p.$$eval('[data-eclipse][data-kind]', (rs) => rs.map((r) => `${r.dataset.eclipse} ${r.dataset.kind}`));
  const tool = list(['--next', '10', '--from', today, '--format', 'csv']).trim().split('\n').slice(1)
    .map((l) => l.split(',')).map((f) => `${f[2]} ${f[0]}`);
  assert.deepEqual(next, tool);
  if (SHOTS) await p.screenshot({ path: join(SHOTS, 'web-map.png') });
  await p.close();
  assert.deepEqual(requests, []);
  assert.deepEqual(errors, []);
});

for (const [name, lat, lon] of [['Madrid', '40.42', '-3.70'], ['Reykjavik', '64.15', '-21.94']]) {
  test(`a click on ${name} gives the contacts of umbrax-list`, async () => {
    const p = await open('#eclipse=2026-08-12&kind=solar&lang=en');
    assert.ok(await p.$('svg path.band'));
    const at = await p.evaluate(([x, y]) => window.umbraxMap.pixel(x, y), [Number(lon), Number(lat)]);
    assert.ok(at);
    const start = Date.now();
    await p.mouse.click(at.x, at.y);
    await p.waitForSelector('#panel[data-lat] time[data-contact]');
    timings[`click_${name}_ms`] = Date.now() - start;
    timings[`engine_${name}_ms`] = Number(await p.getAttribute('#panel', 'data-ms'));
    const used = { lat: await p.getAttribute('#panel', 'data-lat'), lon: await p.getAttribute('#panel', 'data-lon') };
    // A pixel is about a third of a degree on this map.
    assert.ok(Math.abs(used.lat - lat) < 0.6 && Math.abs(used.lon - lon) < 0.6, JSON.stringify(used));
    const shown = await p.$$eval('time[data-contact]', (ts) => ts.map((t) => [t.dataset.contact, t.getAttribute('datetime')]));
    const magnitude = await p.textContent('[data-value="magnitude"]');
    const obscuration = await p.textContent('[data-value="obscuration"]');
    if (SHOTS && name === 'Madrid') await p.screenshot({ path: join(SHOTS, 'web-eclipse-2026-08-12.png') });
    await p.close();

    const tool = JSON.parse(list(['--next', '1', '--from', '2026-08-11', '--kind', 'solar', '--visibility', 'local',
      '--place', `X;${used.lon};${used.lat};0`, '--format', 'json']).trim());
    assert.equal(tool.date, '2026-08-12');
    assert.equal(shown.length, tool.contacts.length);
    tool.contacts.forEach((c, i) => {
      assert.equal(shown[i][0], c.phase === 'greatest' ? 'max' : shown[i][0]);
      assert.ok(Math.abs(seconds(shown[i][1]) - seconds(c.time_ut)) <= TIME_TOLERANCE_S, `${shown[i][1]} ${c.time_ut}`);
    });
    assert.deepEqual(shown.map((s) => s[0]).filter((c) => c === 'c1' || c === 'max' || c === 'c4'), ['c1', 'max', 'c4']);
    assert.ok(Math.abs(Number(magnitude) - tool.magnitude_pct) <= 0.1);
    assert.ok(Math.abs(Number(obscuration) - tool.obscuration_pct) <= 0.1);
    assert.deepEqual(requests, []);
    assert.deepEqual(errors, []);
  });
}

test('a place in the address is the place of the panel, to the digit', async () => {
  const p = await open('#eclipse=2026-08-12&kind=solar&at=40.42,-3.70&lang=de');
  await p.waitForSelector('#panel[data-lat] [data-value="magnitude"]');
  assert.equal(await p.getAttribute('#panel', 'data-lat'), '40.42');
  assert.equal(await p.getAttribute('#panel', 'data-lon'), '-3.70');
  const shown = await p.$$eval('time[data-contact]', (ts) => ts.map((t) => [t.dataset.contact, t.getAttribute('datetime')]));
  await p.close();
  const tool = JSON.parse(list(['--next', '1', '--from', '2026-08-11', '--kind', 'solar', '--visibility', 'local',
    '--place', 'X;-3.70;40.42;0', '--format', 'json']).trim());
  assert.deepEqual(shown.map((s) => s[0]), ['c1', 'max', 'c4']);
  tool.contacts.forEach((c, i) => assert.ok(Math.abs(seconds(shown[i][1]) - seconds(c.time_ut)) <= TIME_TOLERANCE_S));
  assert.deepEqual(errors, []);
});

test('a place that sees a lunar eclipse gets its umbral contacts', async () => {
  const p = await open('#eclipse=2025-09-07&kind=lunar&at=28.61,77.21&lang=en');
  await p.waitForSelector('#panel[data-lat] [data-value="magnitude"]');
  const shown = await p.$$eval('time[data-contact]', (ts) => ts.map((t) => [t.dataset.contact, t.getAttribute('datetime')]));
  await p.close();
  const tool = JSON.parse(list(['--next', '1', '--from', '2025-09-06', '--kind', 'lunar', '--visibility', 'local',
    '--place', 'X;77.21;28.61;0', '--format', 'json']).trim());
  assert.deepEqual(shown.map((s) => s[0]), ['u1', 'u2', 'max', 'u3', 'u4']);
  tool.contacts.forEach((c, i) => assert.ok(Math.abs(seconds(shown[i][1]) - seconds(c.time_ut)) <= TIME_TOLERANCE_S));
  assert.deepEqual(errors, []);
});

test('a list of 2024 to 2026 has the eclipses of umbrax-list', async () => {
  const p = await open('#from=2024&to=2026&kind=both&lang=de');
  const rows = await p.$$eval('[data-eclipse][data-kind]', (rs) => rs.map((r) => `${r.dataset.eclipse} ${r.dataset.kind}`));
  const tool = list(['2024', '2026', '--format', 'csv']).trim().split('\n').slice(1)
    .map((l) => l.split(',')).map((f) => `${f[2]} ${f[0]}`);
  assert.deepEqual(rows, tool);
  if (SHOTS) await p.screenshot({ path: join(SHOTS, 'web-list.png') });
  // A row opens its eclipse: a lunar one shows where the Moon is up.
  await p.click('[data-eclipse="2025-09-07"][data-kind="lunar"]');
  await p.waitForSelector('svg path[data-feature="moon_up"]');
  await p.waitForFunction(() => location.hash.includes('eclipse=2025-09-07'));
  await p.click('#viewGlobe');
  if (SHOTS) await p.screenshot({ path: join(SHOTS, 'web-globe-lunar.png') });
  await p.close();
  assert.deepEqual(requests, []);
  assert.deepEqual(errors, []);
});

test('a long list shows its progress and can be cancelled', async () => {
  const p = await browser.newPage();
  p.on('pageerror', (e) => errors.push(String(e)));
  await p.goto(pageUrl + '#from=-4713&to=10000&kind=both&lang=en');
  await p.waitForSelector('html[data-ready]', { timeout: 20000 });
  await p.waitForSelector('#cancel', { timeout: 20000 });
  await p.click('#cancel');
  await p.waitForFunction(() => !document.documentElement.hasAttribute('data-busy'));
  // The new worker answers.
  await p.fill('#from', '2026');
  await p.fill('#to', '2026');
  await p.click('#span button[type=submit]');
  await p.waitForSelector('[data-eclipse="2026-08-12"][data-kind="solar"]');
  await p.close();
  assert.deepEqual(errors, []);
});
