// The interactive page of the built-in line in headless Chromium, driven as an author
// drives it: the first picture written into the page shown whole with no script run
// and the same as the script's own redraw of that view, every station name shown and
// no two texts overlapping, a 5 km window
// dragged out shows labels the overview leaves out, the readout over the height panel
// gives that km's height and gradient, and the browser's console stays clean.
//   node pagina_test.mjs PAGE.html CELLS.json
// CELLS.json is scenario-dump --json of the track-cell file, for the expected values.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { apri, chiudi, testiSovrapposti } from './browser.mjs';

const [pagina, celleJson] = process.argv.slice(2);
const celle = JSON.parse(fs.readFileSync(celleJson, 'utf8'))[0];

// The height at metre m and the gradient of the cell from m on, from the dump's runs.
function attesi(m) {
  const perMille = c => celle.pendenza.find(t => t.da <= c && c <= t.a).per_mille;
  let somma = 0;
  for (let c = 1; c <= Math.floor(m / 50); ++c) somma += perMille(c);
  const c = Math.floor(m / 50) + 1;
  return { quota: somma / 20 + (m % 50) / 50 * perMille(c) / 20, pendenza: perMille(c) };
}

const { browser, page, errori, richieste } = await apri(pagina);
let fallite = 0;
async function prova(nome, f) {
  try {
    await f();
    console.log('ok   ' + nome);
  } catch (e) {
    ++fallite;
    console.log('FAIL ' + nome + '\n' + (e.stack || e));
  }
}

const testiPianta = () => page.$$eval('#pianta text', t => t.map(x => x.textContent));
const PANNELLI = ['pianta', 'nomi-stazioni', 'pannello-quota', 'pannello-curve', 'pannello-velocita',
  'pannello-aderenza', 'pannello-corsie', 'asse-percorso'];

// The page as the browser shows it before any script runs: the first picture that
// scenario-plot wrote into it.
const primaPagina = await browser.newPage();
await primaPagina.setJavaScriptEnabled(false);
await primaPagina.setViewport({ width: 1500, height: 1200 });
await primaPagina.goto(new URL('file://' + fs.realpathSync(pagina)).href, { waitUntil: 'load' });
const primo = await primaPagina.evaluate(() => {
  const svg = document.getElementById('svg');
  return { svg: svg.innerHTML, larghezza: svg.viewBox.baseVal.width, viewBox: svg.getAttribute('viewBox'), altezza: svg.getAttribute('height'),
    titolo: document.getElementById('titolo').textContent, sottotitolo: document.getElementById('sottotitolo').textContent,
    finestra: document.getElementById('finestra').textContent };
});

await prova('the page opens on its whole first picture with no script run', async () => {
  const nomi = JSON.parse(await primaPagina.$eval('#dati', e => e.textContent)).stazioni.map(s => s.n);
  for (const id of PANNELLI) assert.ok(await primaPagina.$('#' + id), 'panel ' + id + ' missing');
  const striscia = await primaPagina.$$eval('#nomi-stazioni text', t => t.map(x => x.textContent));
  const pianta = await primaPagina.$$eval('#pianta text', t => t.map(x => x.textContent));
  for (const n of nomi) {
    assert.ok(striscia.includes(n), 'strip lacks ' + n);
    assert.ok(pianta.includes(n), 'plan lacks ' + n);
  }
  assert.match(primo.titolo, /\S/);
  assert.match(primo.sottotitolo, /^percorso di [0-9.]+ km: [0-9]+ stazioni, .*etichett/);
  assert.match(primo.finestra, /^km 0 \u2013 [0-9.]+$/);
  const m = await testiSovrapposti(primaPagina);
  assert.ok(m.testi > 100, 'texts drawn: ' + m.testi);
  assert.equal(m.problemi.length, 0, m.problemi.join('\n'));
});

await prova('the script takes over at the page\'s width, and its redraw at the first picture\'s width is that picture', async () => {
  await page.evaluate(() => window.pagina.prendi());
  const presa = await page.evaluate(() => {
    const svg = document.getElementById('svg');
    return { larghezza: svg.viewBox.baseVal.width, grafico: svg.parentElement.clientWidth, stile: svg.getAttribute('style') };
  });
  assert.equal(presa.larghezza, Math.max(700, presa.grafico));
  assert.equal(presa.stile, null);
  assert.equal(primo.altezza, null, 'the first picture takes its height from its proportions');
  const ridisegno = await page.evaluate(w => {
    window.pagina.apertaA(w);
    const svg = document.getElementById('svg');
    return { svg: svg.innerHTML, viewBox: svg.getAttribute('viewBox'), titolo: document.getElementById('titolo').textContent,
      sottotitolo: document.getElementById('sottotitolo').textContent, finestra: document.getElementById('finestra').textContent };
  }, primo.larghezza);
  assert.equal(ridisegno.viewBox, primo.viewBox);
  assert.equal(ridisegno.titolo, primo.titolo);
  assert.equal(ridisegno.sottotitolo, primo.sottotitolo);
  assert.equal(ridisegno.finestra, primo.finestra);
  if (ridisegno.svg !== primo.svg) {
    let i = 0;
    while (ridisegno.svg[i] === primo.svg[i]) ++i;
    assert.fail('the first picture and the script\'s differ at ' + i + ' (where the browser\'s font is not the ' +
      'DejaVu Sans of src/plot/pagina_avanzamenti.cpp, node test/browser/avanzamenti.mjs writes its table):\n' + primo.svg.slice(i - 100, i + 100) +
      '\n' + ridisegno.svg.slice(i - 100, i + 100));
  }
  // Back to the page's own width, as a resize would measure it.
  await page.evaluate(() => window.dispatchEvent(new Event('resize')));
});
await primaPagina.close();

await prova('in a narrower window, resized before the script takes over, the picture ends at the window\'s width', async () => {
  const stretta = await browser.newPage();
  await stretta.setViewport({ width: 1000, height: 1200 });
  // A resize while the page is still being read, before the load event.
  await stretta.evaluateOnNewDocument(() => document.addEventListener('DOMContentLoaded', () => window.dispatchEvent(new Event('resize'))));
  await stretta.goto(new URL('file://' + fs.realpathSync(pagina)).href, { waitUntil: 'load' });
  await stretta.waitForFunction(() => window.pagina.presa !== null);
  const w = await stretta.evaluate(() => {
    const svg = document.getElementById('svg');
    return { disegno: svg.viewBox.baseVal.width, grafico: svg.parentElement.clientWidth, larga: svg.getBoundingClientRect().width };
  });
  assert.ok(w.grafico < primo.larghezza, 'the window is narrower than the first picture: ' + w.grafico);
  assert.equal(w.disegno, Math.max(700, w.grafico));
  assert.equal(w.larga, w.grafico);
  const m = await testiSovrapposti(stretta);
  assert.ok(m.testi > 100, 'texts drawn: ' + m.testi);
  assert.equal(m.problemi.length, 0, m.problemi.join('\n'));
  await stretta.close();
});

let panoramica = [];
await prova('every station name shown, in its strip and on the plan', async () => {
  const nomi = await page.evaluate(() => JSON.parse(document.getElementById('dati').textContent).stazioni.map(s => s.n));
  assert.ok(nomi.length >= 5, 'the built-in line has its stations');
  const striscia = await page.$$eval('#nomi-stazioni text', t => t.map(x => x.textContent));
  panoramica = await testiPianta();
  for (const n of nomi) {
    assert.ok(striscia.includes(n), 'strip lacks ' + n);
    assert.ok(panoramica.includes(n), 'plan lacks ' + n);
  }
  const righe = await page.$$eval('#stazioni tbody tr', r => r.map(x => x.children[1].textContent));
  assert.deepEqual(righe, nomi);
});

await prova('no two texts overlap and each stays in its panel, whole line', async () => {
  const m = await testiSovrapposti(page);
  assert.ok(m.testi > 100, 'texts drawn: ' + m.testi);
  assert.equal(m.problemi.length, 0, m.problemi.join('\n'));
});

await prova('a 5 km window dragged out on the km axis shows labels the overview leaves out', async () => {
  const d = await page.evaluate(() => { const s = window.pagina.stato(); return { asse: s.disegno.asse, x20: s.disegno.x(20000), x25: s.disegno.x(25000) }; });
  const r = await page.$eval('#svg', e => { const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, k: b.width / e.viewBox.baseVal.width }; });
  const y = r.top + (d.asse + 15) * r.k;
  await page.mouse.move(r.left + d.x20 * r.k, y);
  await page.mouse.down();
  await page.mouse.move(r.left + (d.x20 + d.x25) / 2 * r.k, y, { steps: 3 });
  await page.mouse.move(r.left + d.x25 * r.k, y, { steps: 3 });
  await page.mouse.up();
  const v = await page.evaluate(() => window.pagina.stato());
  assert.ok(Math.abs(v.da - 20000) < 300 && Math.abs(v.a - 25000) < 300, 'view ' + v.da + '-' + v.a);
  const vicino = await testiPianta();
  const nuove = vicino.filter(t => !panoramica.includes(t));
  assert.ok(nuove.length >= 3, 'labels only in the window: ' + JSON.stringify(nuove));
  const m = await testiSovrapposti(page);
  assert.equal(m.problemi.length, 0, m.problemi.join('\n'));
});

await prova('the wheel zooms about the pointer and a drag pans', async () => {
  await page.evaluate(() => window.pagina.vista(10000, 30000));
  const d = await page.evaluate(() => { const s = window.pagina.stato(); return { x: s.disegno.x(20000), y: s.disegno.pannelli[0].cima + 20 }; });
  const r = await page.$eval('#svg', e => { const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, k: b.width / e.viewBox.baseVal.width }; });
  await page.mouse.move(r.left + d.x * r.k, r.top + d.y * r.k);
  await page.mouse.wheel({ deltaY: -300 });
  await new Promise(f => setTimeout(f, 50));
  let v = await page.evaluate(() => window.pagina.stato());
  assert.ok(v.a - v.da < 20000 && v.da < 20000 && v.a > 20000, 'zoomed view ' + v.da + '-' + v.a);
  const prima = v.da;
  await page.mouse.down();
  await page.mouse.move(r.left + d.x * r.k + 200, r.top + d.y * r.k, { steps: 4 });
  await page.mouse.up();
  v = await page.evaluate(() => window.pagina.stato());
  assert.ok(v.da < prima, 'a drag to the right shows what lies before: ' + prima + ' -> ' + v.da);
});

await prova('hover on the height panel reads that km\'s height and gradient', async () => {
  await page.evaluate(() => window.pagina.vista(0, Infinity));
  for (const km of [10, 33.3]) {
    const d = await page.evaluate(m => { const s = window.pagina.stato(); const p = s.disegno.pannelli.find(q => q.nome === 'quota (m)'); return { x: s.disegno.x(m), y: (p.cima + p.basso) / 2 }; }, km * 1000);
    const r = await page.$eval('#svg', e => { const b = e.getBoundingClientRect(); return { left: b.left, top: b.top, k: b.width / e.viewBox.baseVal.width }; });
    await page.mouse.move(r.left + d.x * r.k, r.top + d.y * r.k);
    const t = await page.$eval('#lettura', e => (e.hidden ? '' : e.textContent));
    const letto = t.match(/^km ([0-9.]+)\nquota (-?[0-9.]+) m, pendenza ([+-]?[0-9]+) ‰/);
    assert.ok(letto, 'readout: ' + t);
    const m = Math.round(parseFloat(letto[1]) * 1000);
    assert.ok(Math.abs(m - km * 1000) <= 100, 'readout at km ' + letto[1] + ' for km ' + km);
    const a = attesi(m);
    assert.ok(Math.abs(parseFloat(letto[2]) - a.quota) < 0.006, 'height ' + letto[2] + ', expected ' + a.quota);
    assert.equal(parseInt(letto[3], 10), a.pendenza);
    assert.match(t, /velocità in vigore [0-9]+ km\/h/);
    assert.match(t, /aderenza [0-9]+ %/);
    assert.match(t, /(rettifilo|raggio [0-9]+ m)/);
  }
});

await prova('the readout at each signal describes it, its words and numbers joined back', async () => {
  const letti = await page.evaluate(() => {
    const c = JSON.parse(document.getElementById('dati').textContent).segni;
    const out = [];
    for (let i = 0, m = 0; i < c.g.length; ++i) {
      m += c.m[i];
      if (c.g[i] === 's') out.push({ m, t: window.pagina.descrizioneAlMetro(m, 1) });
    }
    return out;
  });
  assert.ok(letti.length >= 5, 'signals of the built-in line: ' + letti.length);
  for (const { m, t } of letti) {
    const kmTesto = String(m / 1000);
    const riga = t.split('\n').find(r => r.startsWith('segnale (tipo '));
    assert.ok(riga, 'readout at ' + m + ': ' + t);
    assert.match(riga, new RegExp('^segnale \\(tipo [0-9]+\\), cella ' + (m / 50 + 1) + ', km ' + kmTesto.replace('.', '\\.') +
      ': aspetti [0-9]+/[0-9]+, [0-9]+/[0-9]+, [0-9]+/[0-9]+; codice del lato sinistro [0-9]+, del lato destro [0-9]+; ripetizione [0-9]+'));
  }
});

await prova('a row of the station table moves the view to its station', async () => {
  const rows = await page.$$('#stazioni tbody tr');
  await rows[4].click();
  const v = await page.evaluate(() => window.pagina.stato());
  const m = await page.evaluate(() => JSON.parse(document.getElementById('dati').textContent).stazioni[4].m);
  assert.ok(v.da <= m && m <= v.a && v.a - v.da <= 5000, 'view ' + v.da + '-' + v.a + ' for ' + m);
});

await prova('a resize redraws the picture at the new width', async () => {
  await page.setViewport({ width: 1000, height: 1200 });
  await page.waitForFunction(() => document.getElementById('svg').viewBox.baseVal.width === Math.max(700, document.getElementById('grafico').clientWidth));
  const m = await testiSovrapposti(page);
  assert.equal(m.problemi.length, 0, m.problemi.join('\n'));
  await page.setViewport({ width: 1500, height: 1200 });
});

await prova('no error in the console and nothing fetched', async () => {
  assert.deepEqual(errori, []);
  assert.deepEqual(richieste, []);
});

await chiudi(browser);
process.exit(fallite ? 1 : 0);
