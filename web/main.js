// The page: the map (d3-geo on Natural Earth land), the address as its state,
// the engine in a worker. Every text comes from the program's catalogue.
'use strict';
(() => {
  const html = document.documentElement;
  const svg = document.getElementById('map');
  const NS = 'http://www.w3.org/2000/svg';
  let texts = {};
  const T = (name) => texts[name] ?? name;

  // --- The engine in its worker ---------------------------------------------
  let worker;
  const waiting = new Map();
  let nextId = 1;
  let engineReady;
  const engineLoaded = new Promise((resolve) => (engineReady = resolve));
  function startWorker() {
    worker = new Worker(URL.createObjectURL(new Blob([self.UMBRAX_WORKER_SOURCE], { type: 'text/javascript' })));
    worker.onmessage = (event) => {
      const m = event.data;
      if (m.ready) return engineReady();
      if (m.progress !== undefined) return showProgress(m.progress);
      const done = waiting.get(m.id);
      waiting.delete(m.id);
      if (waiting.size === 0) html.removeAttribute('data-busy');
      done(m);
    };
  }
  startWorker();
  // A long list can be stopped: the worker is dropped and a new one started.
  function cancel() {
    worker.terminate();
    for (const done of waiting.values()) done({ reply: { ok: false, error: '' }, ms: 0 });
    waiting.clear();
    html.removeAttribute('data-busy');
    status('');
    startWorker();
  }
  function showProgress(year) {
    const box = document.getElementById('status');
    box.textContent = `${T('WebYearReached')} ${year} `;
    const stop = document.createElement('button');
    stop.id = 'cancel';
    stop.textContent = T('WebCancel');
    stop.onclick = cancel;
    box.appendChild(stop);
  }
  function ask(request) {
    return new Promise((resolve) => {
      const id = nextId++;
      waiting.set(id, resolve);
      html.setAttribute('data-busy', '');
      worker.postMessage({ id, request: { lang: state.lang, ...request } });
    });
  }

  // --- The address -----------------------------------------------------------
  const state = {};
  function readAddress() {
    const p = new URLSearchParams(location.hash.slice(1));
    const browser = (navigator.language || 'en').slice(0, 2);
    // The engine's table of languages decides: one it does not know speaks
    // English, as the program does.
    state.lang = p.get('lang') || browser;
    state.view = p.get('view') === 'globe' ? 'globe' : 'map';
    state.eclipse = p.get('eclipse');
    state.kind = p.get('kind') || 'solar';
    state.at = p.get('at');
    state.from = p.get('from');
    state.to = p.get('to');
    state.phase = p.get('phase') || 'all';
    state.central = p.get('central') || 'any';
    state.rotate = p.get('rotate');
  }
  function writeAddress() {
    const p = new URLSearchParams();
    if (state.eclipse) p.set('eclipse', state.eclipse);
    if (state.from) {
      p.set('from', state.from);
      p.set('to', state.to);
    }
    if (state.eclipse || state.from) p.set('kind', state.kind);
    if (state.from && state.phase !== 'all') p.set('phase', state.phase);
    if (state.from && state.central !== 'any') p.set('central', state.central);
    if (state.at) p.set('at', state.at);
    p.set('lang', state.lang);
    p.set('view', state.view);
    const hash = '#' + p.toString().replace(/%2C/g, ',');
    if (hash !== location.hash) history.replaceState(null, '', hash);
  }

  // --- The map ---------------------------------------------------------------
  const land = topojson.feature(UMBRAX_LAND, UMBRAX_LAND.objects.land);
  const graticule = d3.geoGraticule10();
  let projection, path;
  let layers = { eclipse: [], place: null };

  function makeProjection() {
    const w = svg.clientWidth || 800, h = svg.clientHeight || 500;
    if (state.view === 'globe') {
      const r = state.rotate ? state.rotate.split(',').map(Number) : globeCentre();
      projection = d3.geoOrthographic().rotate([-r[0], -r[1]]).fitExtent([[8, 8], [w - 8, h - 8]], { type: 'Sphere' });
    } else {
      projection = d3.geoNaturalEarth1().fitExtent([[8, 8], [w - 8, h - 8]], { type: 'Sphere' });
    }
    path = d3.geoPath(projection);
  }
  function globeCentre() {
    const g = layers.eclipse.find((f) => f.properties && f.properties.feature === 'greatest_eclipse');
    return g ? g.geometry.coordinates : [0, 30];
  }
  function el(name, attrs, parent) {
    const e = document.createElementNS(NS, name);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    parent.appendChild(e);
    return e;
  }
  // GeoJSON's rings run counterclockwise, d3-geo's clockwise.
  function rewound(f) {
    const g = f.geometry;
    const rev = (rings) => rings.map((r) => r.slice().reverse());
    if (g.type === 'Polygon') return { ...f, geometry: { ...g, coordinates: rev(g.coordinates) } };
    if (g.type === 'MultiPolygon') return { ...f, geometry: { ...g, coordinates: g.coordinates.map(rev) } };
    return f;
  }
  const CLASS = {
    umbra_path: 'band', umbra_north_limit: 'limit', umbra_south_limit: 'limit', central_line: 'central',
    penumbra_north_limit: 'penumbra', penumbra_south_limit: 'penumbra', rise_set_curve: 'riseset',
    penumbra_outline: 'outline', contact_curve: 'riseset', sublunar_track: 'track', moon_up: 'moonup',
  };
  function draw() {
    makeProjection();
    svg.textContent = '';
    el('path', { class: 'sphere', d: path({ type: 'Sphere' }) }, svg);
    el('path', { class: 'graticule', d: path(graticule) }, svg);
    el('path', { class: 'land', d: path(land) }, svg);
    const order = ['moon_up', 'penumbra_outline', 'umbra_path'];
    const features = layers.eclipse.slice().sort((a, b) => order.indexOf(b.properties.feature) - order.indexOf(a.properties.feature));
    for (const f of features) {
      const name = f.properties.feature;
      if (name === 'greatest_eclipse') continue;
      const d = path(name === 'moon_up' ? f : rewound(f));
      if (d) el('path', { class: CLASS[name] || (f.geometry.type.includes('Line') ? 'track' : 'outline'), d, 'data-feature': name }, svg);
    }
    const g = layers.eclipse.find((f) => f.properties.feature === 'greatest_eclipse');
    if (g) dot(g.geometry.coordinates, 'greatest', 5);
    if (layers.place) dot(layers.place, 'place', 5);
  }
  function dot(lonLat, cls, r) {
    const p = visible(lonLat) && projection(lonLat);
    if (p) el('circle', { class: cls, cx: p[0], cy: p[1], r }, svg);
  }
  function visible(lonLat) {
    if (state.view !== 'globe') return true;
    const r = projection.rotate();
    return d3.geoDistance(lonLat, [-r[0], -r[1]]) < Math.PI / 2 - 1e-9;
  }
  window.umbraxMap = {
    pixel(lon, lat) {
      if (!projection || !visible([lon, lat])) return null;
      const p = projection([lon, lat]);
      if (!p || !isFinite(p[0])) return null;
      const box = svg.getBoundingClientRect();
      return { x: box.left + p[0], y: box.top + p[1] };
    },
  };
  svg.addEventListener('click', (event) => {
    const box = svg.getBoundingClientRect();
    const xy = [event.clientX - box.left, event.clientY - box.top];
    const lonLat = projection.invert(xy);
    if (!lonLat || !isFinite(lonLat[0]) || !visible(lonLat) || !d3.geoContains({ type: 'Sphere' }, lonLat)) return;
    const p = projection(lonLat);
    if (Math.hypot(p[0] - xy[0], p[1] - xy[1]) > 1) return;
    state.at = `${lonLat[1].toFixed(4)},${lonLat[0].toFixed(4)}`;
    writeAddress();
    showPlace();
  });
  // The globe turns with a drag.
  let drag = null;
  svg.addEventListener('pointerdown', (e) => {
    if (state.view === 'globe') drag = { x: e.clientX, y: e.clientY, r: projection.rotate(), moved: false };
  });
  svg.addEventListener('pointermove', (e) => {
    if (!drag) return;
    const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
    if (Math.hypot(dx, dy) < 4 && !drag.moved) return;
    drag.moved = true;
    const k = 90 / projection.scale();
    state.rotate = `${(-(drag.r[0] + dx * k)).toFixed(1)},${Math.max(-90, Math.min(90, -(drag.r[1] - dy * k))).toFixed(1)}`;
    draw();
  });
  svg.addEventListener('pointerup', () => {
    if (drag && drag.moved) writeAddress();
    drag = null;
  });

  // --- Words -----------------------------------------------------------------
  function applyTexts() {
    html.lang = state.lang;
    document.title = T('WebTitle');
    for (const e of document.querySelectorAll('[data-text]')) e.textContent = T(e.dataset.text);
  }
  const TYPE_TEXT = { partial: 'TypePartial', annular: 'TypeAnnular', total: 'TypeTotal', 'annular-central': 'TypeAnnularCentral', 'total-central': 'TypeTotalCentral', penumbral: 'TypePenumbral', hybrid: 'WebHybrid' };
  const typeText = (word) => (TYPE_TEXT[word] ? T(TYPE_TEXT[word]) : word);

  // --- One eclipse -----------------------------------------------------------
  let current = null;  // the engine's answer for the eclipse shown
  async function showEclipse() {
    const eclipseBox = document.getElementById('eclipse');
    const m = await ask({ op: 'path', date: state.eclipse, kind: state.kind, format: 'geojson' });
    if (!m.reply.ok) {
      layers.eclipse = [];
      current = null;
      eclipseBox.textContent = m.reply.error;
      draw();
      return;
    }
    const doc = JSON.parse(m.reply.text);
    current = { geojson: m.reply.text, doc };
    layers.eclipse = doc.features.slice();
    const g = doc.features.find((f) => f.properties.feature === 'greatest_eclipse');
    if (state.kind === 'lunar' && g) {
      // Where the Moon is up at greatest eclipse: the half of the Earth round
    // the sub-lunar point (d3-geo's own circle, already wound its way).
      layers.eclipse.push({ type: 'Feature', properties: { feature: 'moon_up' }, geometry: d3.geoCircle().center(g.geometry.coordinates).radius(90)() });
    }
    const p = g ? g.properties : {};
    eclipseBox.innerHTML = '';
    const h = document.createElement('h2');
    h.textContent = `${state.eclipse} · ${T(state.kind === 'solar' ? 'WebSolar' : 'WebLunar')} · ${typeText(p.type_word)}`;
    eclipseBox.appendChild(h);
    const info = document.createElement('p');
    info.className = 'small';
    info.textContent = `${T('WebGreatest')} ${p.greatest_ut || ''} · ${T('WebMagnitude')} ${p.magnitude_pct ?? ''} %` + (state.kind === 'lunar' ? ` · ${T('WebMoonUp')}` : '');
    eclipseBox.appendChild(info);
    document.getElementById('date').value = state.eclipse;
    document.getElementById('kind').value = state.kind;
    showDownloads();
    draw();
    status(`${T('WebComputed')} ${m.ms.toFixed(0)} ms`);
  }

  function download(name, text, type) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type }));
    a.download = name;
    a.click();
    setTimeout(() => URL.revokeObjectURL(a.href), 1000);
  }
  function showDownloads() {
    const box = document.getElementById('downloads');
    box.innerHTML = '';
    if (!current) return;
    const formats = [['geojson', 'application/geo+json'], ['kml', 'application/vnd.google-earth.kml+xml'], ['csv', 'text/csv']];
    const p = document.createElement('p');
    p.append(T('WebDownload') + ': ');
    for (const [format, type] of formats) {
      const b = document.createElement('button');
      b.textContent = format.toUpperCase();
      b.dataset.download = format;
      b.onclick = async () => {
        const m = format === 'geojson' ? { reply: { ok: true, text: current.geojson } } : await ask({ op: 'path', date: state.eclipse, kind: state.kind, format });
        if (m.reply.ok) download(`umbrax-${state.eclipse}-${state.kind}.${format}`, m.reply.text, type);
      };
      p.append(b, ' ');
    }
    box.appendChild(p);
  }

  // --- One place -------------------------------------------------------------
  const SOLAR_CONTACTS = { begin: ['c1', 'c2'], end: ['c4', 'c3'] };
  function contactName(kind, c) {
    if (c.phase === 'greatest') return 'max';
    if (kind === 'solar') return SOLAR_CONTACTS[c.phase][c.type_word === 'partial' ? 0 : 1];
    const begin = c.phase === 'begin';
    if (c.type_word === 'penumbral') return begin ? 'p1' : 'p4';
    if (c.type_word === 'partial') return begin ? 'u1' : 'u4';
    return begin ? 'u2' : 'u3';
  }
  function localClock(iso, zone) {
    const d = new Date(iso);
    if (!zone || isNaN(d)) return '';
    try {
      return new Intl.DateTimeFormat(state.lang, { timeZone: zone, hour: '2-digit', minute: '2-digit', second: '2-digit', hourCycle: 'h23', timeZoneName: 'short' }).format(d);
    } catch (e) {
      return '';
    }
  }
  async function showPlace() {
    const panel = document.getElementById('panel');
    if (!state.at || !state.eclipse) return;
    const [lat, lon] = state.at.split(',');
    layers.place = [Number(lon), Number(lat)];
    // Only the place's mark moves: the map stays as it is drawn.
    svg.querySelector('circle.place')?.remove();
    dot(layers.place, 'place', 5);
    const started = performance.now();
    const m = await ask({ op: 'local', date: state.eclipse, kind: state.kind, lat, lon });
    panel.innerHTML = '';
    panel.dataset.lat = lat;
    panel.dataset.lon = lon;
    let zone = '';
    try {
      zone = tzlookup(Number(lat), Number(lon));
    } catch (e) {
      zone = '';
    }
    const h = document.createElement('h3');
    h.textContent = `${T('WebPlace')} ${Number(lat).toFixed(4)}°, ${Number(lon).toFixed(4)}°` + (zone ? ` · ${zone}` : '');
    panel.appendChild(h);
    const e = m.reply.ok && m.reply.text.trim() ? JSON.parse(m.reply.text.trim().split('\n')[0]) : null;
    if (!e || e.date !== state.eclipse || e.kind !== state.kind) {
      const p = document.createElement('p');
      p.dataset.seen = 'no';
      p.textContent = T('WebNotSeen');
      panel.appendChild(p);
      panel.dataset.ms = (performance.now() - started).toFixed(1);
      return;
    }
    const table = document.createElement('table');
    table.innerHTML = `<tr><th>${T('WebContact')}</th><th>UT</th><th>${T('WebLocal')}</th><th>${T('WebAltitude')}</th><th>${T('WebAzimuth')}</th></tr>`;
    for (const c of e.contacts) {
      const tr = document.createElement('tr');
      const name = contactName(e.kind, c);
      const word = c.phase === 'greatest' ? T('WebContactMax') : `${T(c.phase === 'begin' ? 'WebContactBegin' : 'WebContactEnd')} ${typeText(c.type_word)}`;
      tr.innerHTML = `<td>${word}</td><td><time datetime="${c.time_ut}" data-contact="${name}">${c.time_ut.slice(11, 23)}</time></td>` +
        `<td>${localClock(c.time_ut, zone)}</td><td class="num">${c.altitude_deg ?? ''}°</td><td class="num">${c.azimuth_deg ?? ''}°</td>`;
      if (c.visible === false) tr.className = 'small';
      table.appendChild(tr);
    }
    panel.appendChild(table);
    const values = document.createElement('p');
    values.innerHTML = `${T('WebMagnitude')} <b data-value="magnitude">${e.magnitude_pct}</b> %` +
      (e.obscuration_pct !== undefined ? ` · ${T('WebObscuration')} <b data-value="obscuration">${e.obscuration_pct}</b> %` : '') +
      (e.duration_s ? ` · ${T('WebDuration')} <b data-value="duration">${e.duration_s}</b> s` : '');
    panel.appendChild(values);
    panel.dataset.ms = (performance.now() - started).toFixed(1);
  }

  // --- A list ----------------------------------------------------------------
  // Without a state in the address: the next eclipses from today.
  async function showNext() {
    const today = new Date().toISOString().slice(0, 10);
    const m = await ask({ op: 'next', n: 10, from: today, kind: 'both', format: 'json' });
    if (m.reply.ok) showRows(m.reply.text, false);
  }
  async function showList() {
    const m = await ask({ op: 'list', from: Number(state.from), to: Number(state.to), kind: state.kind, phase: state.phase, central: state.central, format: 'json', progress: true });
    if (!m.reply.ok) {
      document.getElementById('list').textContent = m.reply.error;
      return;
    }
    showRows(m.reply.text, true);
    status(`${T('WebComputed')} ${m.ms.toFixed(0)} ms`);
  }
  function showRows(text, downloads) {
    const box = document.getElementById('list');
    box.innerHTML = '';
    const rows = text.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
    const table = document.createElement('table');
    table.innerHTML = `<tr><th>${T('WebDate')}</th><th>${T('WebType')}</th><th>${T('WebMagnitude')}</th><th>${T('WebDuration')}</th><th>Saros</th></tr>`;
    for (const r of rows) {
      const tr = document.createElement('tr');
      tr.dataset.eclipse = r.date;
      tr.dataset.kind = r.kind;
      tr.innerHTML = `<td>${r.date}</td><td>${T(r.kind === 'solar' ? 'WebSolar' : 'WebLunar')}, ${typeText(r.type_word)}</td><td class="num">${r.magnitude_pct}</td>` +
        `<td class="num">${r.duration_s ?? ''}</td><td class="num">${r.saros ?? ''}</td>`;
      tr.onclick = () => {
        state.eclipse = r.date;
        state.kind = r.kind;
        writeAddress();
        showEclipse().then(showPlace);
      };
      table.appendChild(tr);
    }
    box.appendChild(table);
    const csv = document.createElement('button');
    csv.textContent = 'CSV';
    csv.onclick = async () => {
      const c = await ask({ op: 'list', from: Number(state.from), to: Number(state.to), kind: state.kind, phase: state.phase, central: state.central, format: 'csv' });
      if (c.reply.ok) download(`umbrax-${state.from}-${state.to}.csv`, c.reply.text, 'text/csv');
    };
    const ics = document.createElement('button');
    ics.textContent = 'ICS';
    ics.onclick = async () => {
      const c = await ask({ op: 'list', from: Number(state.from), to: Number(state.to), kind: state.kind, phase: state.phase, central: state.central, format: 'ics' });
      if (c.reply.ok) download(`umbrax-${state.from}-${state.to}.ics`, c.reply.text, 'text/calendar');
    };
    const p = document.createElement('p');
    p.append(`${rows.length} · ${T('WebDownload')}: `, csv, ' ', ics);
    if (downloads) box.prepend(p);
  }

  function status(text) {
    document.getElementById('status').textContent = text;
  }

  // --- Start -----------------------------------------------------------------
  async function loadTexts() {
    const m = await ask({ op: 'messages' });
    texts = m.reply.messages;
    showLanguages(m.reply.languages);
    applyTexts();
  }
  async function open() {
    readAddress();
    await loadTexts();
    draw();
    const work = [];
    if (state.eclipse) work.push(showEclipse().then(showPlace));
    else layers.eclipse = [];
    if (state.from && state.to) {
      document.getElementById('from').value = state.from;
      document.getElementById('to').value = state.to;
      document.getElementById('listKind').value = ['solar', 'lunar'].includes(state.kind) ? state.kind : 'both';
      work.push(showList());
    }
    if (!state.eclipse && !state.from) work.push(showNext());
    // Ready: the engine loaded, the map drawn (data-busy while it computes).
    html.setAttribute('data-ready', '');
    await Promise.all(work);
    writeAddress();
  }
  document.getElementById('choose').onsubmit = (e) => {
    e.preventDefault();
    state.eclipse = document.getElementById('date').value.trim();
    state.kind = document.getElementById('kind').value;
    writeAddress();
    showEclipse().then(showPlace);
  };
  document.getElementById('span').onsubmit = (e) => {
    e.preventDefault();
    state.from = document.getElementById('from').value;
    state.to = document.getElementById('to').value;
    state.kind = document.getElementById('listKind').value;
    writeAddress();
    showList();
  };
  const setView = (view) => () => {
    state.view = view;
    writeAddress();
    draw();
  };
  document.getElementById('viewMap').onclick = setView('map');
  document.getElementById('viewGlobe').onclick = setView('globe');
  const setLang = (lang) => () => {
    state.lang = lang;
    writeAddress();
    open();
  };
  // One button per language of the engine's table.
  function showLanguages(languages) {
    const box = document.getElementById('langs');
    if (box.childElementCount === languages.length) return;
    box.textContent = '';
    for (const l of languages) {
      const b = document.createElement('button');
      b.textContent = l.code;
      b.title = l.name;
      b.onclick = setLang(l.code);
      box.appendChild(b);
    }
  }
  window.addEventListener('hashchange', () => open());
  window.addEventListener('resize', () => draw());

  engineLoaded.then(open);
})();
