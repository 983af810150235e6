// Puts the page together: node build-page.mjs ENGINE.js OUT_DIR. The page
// loads nothing after it starts and works from file://: the map data and the
// libraries become one script (vendor.js), the worker with the engine one
// text (engine.js) that the page starts as a worker from a Blob.
import { readFileSync, writeFileSync, mkdirSync, copyFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const [engineFile, out] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
for (const f of ['index.html', 'main.js', 'style.css']) copyFileSync(join(here, f), join(out, f));
const modules = join(here, 'node_modules');
const read = (p) => readFileSync(join(modules, p), 'utf8');
const vendor = [
  read('d3-array/dist/d3-array.min.js'),
  read('d3-geo/dist/d3-geo.min.js'),
  read('topojson-client/dist/topojson-client.min.js'),
  read('@photostructure/tz-lookup/tz.js'),
  `self.UMBRAX_LAND=${read('world-atlas/land-50m.json').trim()};`,
].join('\n;\n');
writeFileSync(join(out, 'vendor.js'), vendor);
const worker = readFileSync(engineFile, 'utf8') + '\n' + readFileSync(join(here, 'worker.js'), 'utf8');
writeFileSync(join(out, 'engine.js'), `self.UMBRAX_WORKER_SOURCE=${JSON.stringify(worker)};\n`);
