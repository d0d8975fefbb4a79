// Save to redrawn page with scenario-watch, measured: the train description of a pair
// rewritten in place (the same bytes, so every round compiles the same scenario) while
// the page is open in headless Chromium; the time from each save to the page's redraw.
//   node osserva_misura.mjs BIN_DIR LINE_FILE TRAIN_FILE [ROUNDS]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { apri, chiudi } from './browser.mjs';

const [binArg, lineaArg, trenoArg, giri = '10'] = process.argv.slice(2);
const cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'osserva-misura-'));
const linea = path.basename(lineaArg), treno = path.basename(trenoArg);
fs.copyFileSync(lineaArg, path.join(cartella, linea));
fs.copyFileSync(trenoArg, path.join(cartella, treno));
const watch = spawn(path.join(path.resolve(binArg), 'scenario-watch'), [linea, treno], { cwd: cartella });
let uscita = '';
watch.stdout.on('data', d => { uscita += d; });
const attendi = async (cond, ms) => { const fine = Date.now() + ms; for (;;) { const v = await cond(); if (v) return v; if (Date.now() > fine) throw new Error('timeout\n' + uscita); await new Promise(f => setTimeout(f, 5)); } };
const indirizzo = (await attendi(() => uscita.match(/pagina: (http:\S+)/), 30000))[1];
const { browser, page } = await apri(indirizzo);
const aggiornato = () => page.evaluate(() => window.pagina.aggiornato || null);
await attendi(aggiornato, 10000);
const byte = fs.readFileSync(path.join(cartella, treno));
const tempi = [];
for (let i = 0; i < Number(giri); ++i) {
  await new Promise(f => setTimeout(f, 200));
  const prima = (await aggiornato()).versione, t0 = Date.now();
  fs.writeFileSync(path.join(cartella, treno), byte);
  const a = await attendi(async () => { const x = await aggiornato(); return x && x.versione > prima ? x : null; }, 30000);
  // The redraw itself runs before the time is taken; a frame more to have it painted.
  await page.evaluate(() => new Promise(f => requestAnimationFrame(() => f())));
  tempi.push(a.t - t0);
  if (process.env.DETTAGLIO) console.log('ricevuto ' + (a.ricevuto - t0).toFixed(0) + ' ms, ridisegnato ' + (a.t - t0).toFixed(0) + ' ms');
}
tempi.sort((a, b) => a - b);
console.log('dal salvataggio alla pagina ridisegnata (ms), ' + giri + ' salvataggi: mediana ' +
  tempi[Math.floor(tempi.length / 2)].toFixed(0) + ', minimo ' + tempi[0].toFixed(0) + ', massimo ' + tempi[tempi.length - 1].toFixed(0));
if (process.env.DETTAGLIO) console.log(uscita);
await chiudi(browser);
watch.kill('SIGINT');
await new Promise(f => watch.on('exit', f));
fs.rmSync(cartella, { recursive: true, force: true });
