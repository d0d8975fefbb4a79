// The page's speed in headless Chromium, measured in the browser, against a blank page's,
// each opened from an empty tab (about:blank first, so that neither time holds the
// unloading of the page before it):
// - opened: navigation start to the task after the first frame that begins after the
//   load event, the frame in which the browser styles, lays out and paints the whole
//   page, its picture included (a requestAnimationFrame callback set at load, then a
//   task set from it). The raster that follows on the browser's other threads is not
//   in it, for either page.
// - the end of the load event, as the earlier figures were taken;
// - the page's script taking over (reading the data, drawing the view it opened on),
//   which runs in the task after that frame;
// - the first zoom step, given in that task, before the script has taken over;
// - one zoom step (a wheel event to the next frame painted), at every step from the
//   whole line down to a 1 km window.
//   node misura.mjs PAGE.html [ROUNDS]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { apri, chiudi } from './browser.mjs';

const [pagina, giri = '7'] = process.argv.slice(2);
const vuota = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'vuota-')), 'vuota.html');
fs.writeFileSync(vuota, '<!DOCTYPE html><html><head><meta charset="utf-8"><title>vuota</title></head><body></body></html>\n');
const mediana = v => { const s = v.slice().sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };

const { browser, page, errori } = await apri(null);
// Set before any of the page's own listeners, so that its own work after the first
// frame comes after this mark.
// With "#zoom", a wheel step in that task instead, before the script has taken over:
// the step holds the taking over.
await page.evaluateOnNewDocument(() => {
  const fotogramma = f => requestAnimationFrame(() => setTimeout(f, 0));
  window.addEventListener('load', () => fotogramma(() => {
    window.__aperta = performance.now();
    if (location.hash !== '#zoom') return;
    const svg = document.getElementById('svg'), r = svg.getBoundingClientRect(), t0 = performance.now();
    svg.dispatchEvent(new WheelEvent('wheel', { deltaY: -200, clientX: r.left + r.width / 2, clientY: r.top + 200, bubbles: true, cancelable: true }));
    fotogramma(() => { window.__zoom = performance.now() - t0; });
  }));
});
async function apertura(file) {
  const t = [], carico = [], presa = [];
  for (let i = 0; i < Number(giri); ++i) {
    await page.goto('about:blank');
    await page.goto('file://' + path.resolve(file), { waitUntil: 'load' });
    await page.waitForFunction(() => window.__aperta !== undefined && (!window.pagina || window.pagina.presa !== null));
    const m = await page.evaluate(() => {
      const n = performance.getEntriesByType('navigation')[0];
      return { aperta: window.__aperta - n.startTime, carico: n.loadEventEnd - n.startTime, presa: window.pagina ? window.pagina.presa : 0 };
    });
    t.push(m.aperta); carico.push(m.carico); presa.push(m.presa);
  }
  return { t, carico, presa };
}
const tv = await apertura(vuota), tp = await apertura(pagina);
if (errori.length) { console.log('la pagina ha errori: ' + errori.join('\n')); process.exit(1); }
console.log('apertura fino al primo fotogramma dopo il caricamento (ms): pagina vuota ' + mediana(tv.t).toFixed(1) +
  ', pagina ' + mediana(tp.t).toFixed(1) + ' (rapporto ' + (mediana(tp.t) / mediana(tv.t)).toFixed(2) + '); mediane di ' + giri);
console.log('fine dell\'evento load (ms): pagina vuota ' + mediana(tv.carico).toFixed(1) + ', pagina ' + mediana(tp.carico).toFixed(1) +
  ' (rapporto ' + (mediana(tp.carico) / mediana(tv.carico)).toFixed(2) + ')');
console.log('lo script prende la pagina (ms): mediana ' + mediana(tp.presa).toFixed(1) + ', massimo ' + Math.max(...tp.presa).toFixed(1));
const primi = [];
for (let i = 0; i < Number(giri); ++i) {
  await page.goto('about:blank');
  await page.goto('file://' + path.resolve(pagina) + '#zoom', { waitUntil: 'load' });
  await page.waitForFunction(() => window.__zoom !== undefined);
  primi.push(await page.evaluate(() => window.__zoom));
}
console.log('primo passo di zoom, prima che lo script prenda la pagina, fino al fotogramma (ms): mediana ' +
  mediana(primi).toFixed(1) + ', massimo ' + Math.max(...primi).toFixed(1));
const passi = await page.evaluate(async () => {
  const svg = document.getElementById('svg'), r = svg.getBoundingClientRect();
  const fotogramma = () => new Promise(f => requestAnimationFrame(() => setTimeout(f, 0)));
  const out = [];
  window.pagina.vista(0, Infinity);
  await fotogramma();
  for (let i = 0; i < 40; ++i) {
    const s = window.pagina.stato();
    if (s.a - s.da <= 1000) break;
    const t0 = performance.now();
    svg.dispatchEvent(new WheelEvent('wheel', { deltaY: -200, clientX: r.left + r.width / 2, clientY: r.top + 200, bubbles: true, cancelable: true }));
    await fotogramma();
    out.push({ finestra: s.a - s.da, ms: performance.now() - t0, script: window.pagina.ultimoDisegno });
  }
  return out;
});
const ms = passi.map(p => p.ms);
console.log('passi di zoom: ' + passi.length + ', dal tratto di ' + (passi[0].finestra / 1000).toFixed(0) + ' km a ' +
  (passi[passi.length - 1].finestra / 1000).toFixed(1) + ' km; ridisegno fino al fotogramma (ms): mediana ' +
  mediana(ms).toFixed(1) + ', massimo ' + Math.max(...ms).toFixed(1) + '; solo lo script: massimo ' +
  Math.max(...passi.map(p => p.script)).toFixed(1));
console.log('primo passo (linea intera): ' + ms[0].toFixed(1) + ' ms');
if (errori.length) console.log('errori: ' + errori.join('\n'));
await chiudi(browser);
fs.rmSync(path.dirname(vuota), { recursive: true, force: true });
