// The page's speed in headless Chromium, measured in the browser: the time to open it
// (navigation start to the end of the load event, the first drawing included) against
// a blank page's, each opened from an empty tab (about:blank first, so that neither
// time holds the unloading of the page before it), and the time of one zoom step (a
// wheel event to the next frame painted), at every step from the whole line down to a
// 1 km window.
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
async function apertura(file) {
  const t = [];
  for (let i = 0; i < Number(giri); ++i) {
    await page.goto('about:blank');
    await page.goto('file://' + path.resolve(file), { waitUntil: 'load' });
    t.push(await page.evaluate(() => { const n = performance.getEntriesByType('navigation')[0]; return n.loadEventEnd - n.startTime; }));
  }
  return t;
}
const tv = await apertura(vuota), tp = await apertura(pagina);
if (errori.length) { console.log('la pagina ha errori: ' + errori.join('\n')); process.exit(1); }
console.log('apertura (ms): pagina vuota ' + mediana(tv).toFixed(1) + ', pagina ' + mediana(tp).toFixed(1) +
  ' (rapporto ' + (mediana(tp) / mediana(tv)).toFixed(2) + '); mediane di ' + giri);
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
