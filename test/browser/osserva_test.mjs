// scenario-watch as an author uses it: started on a copy of the template, its page open
// in headless Chromium, then the train description saved three ways as editors save:
// a new signal written in place, a station renamed through a new file renamed over the
// old one, and a mistake that sets a status written after deleting the file. The page
// shows the new signal, then the new name, then the finding beside the last good
// picture marked as old; Ctrl-C stops the program and leaves no file of its own.
// Prints the time from each save to the page redrawn.
//   node osserva_test.mjs BIN_DIR
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { apri, chiudi } from './browser.mjs';

const bin = path.resolve(process.argv[2]);
const cartella = fs.mkdtempSync(path.join(os.tmpdir(), 'osserva-'));
execFileSync(path.join(bin, 'scenario-compile'), ['--template', cartella], { stdio: 'ignore' });
const linea = fs.readdirSync(cartella).find(f => f.endsWith('_linea.txt'));
const treno = fs.readdirSync(cartella).find(f => f.endsWith('-.txt'));
const fileTreno = path.join(cartella, treno);

const watch = spawn(path.join(bin, 'scenario-watch'), ['--out', '.', linea, treno], { cwd: cartella });
let uscita = '';
watch.stdout.on('data', d => { uscita += d; });
watch.stderr.on('data', d => { uscita += d; });
const finito = new Promise(f => watch.on('exit', (code, signal) => f({ code, signal })));
async function attendi(cond, ms, cosa) {
  const fine = Date.now() + ms;
  for (;;) {
    const v = await cond();
    if (v) return v;
    if (Date.now() > fine) throw new Error('not seen within ' + ms + ' ms: ' + cosa + '\n' + uscita);
    await new Promise(f => setTimeout(f, 10));
  }
}
const indirizzo = (await attendi(() => uscita.match(/pagina: (http:\/\/127\.0\.0\.1:[0-9]+\/)/), 10000, 'the address'))[1];
const fileIniziali = fs.readdirSync(cartella).sort();

const { browser, page, errori, richieste } = await apri(indirizzo);
const aggiornato = () => page.evaluate(() => window.pagina.aggiornato || null);
await attendi(aggiornato, 5000, 'the first answer of the server');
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
// A save, then the page's next redraw; the time between them.
async function salva(come) {
  const prima = (await aggiornato()).versione;
  const t0 = Date.now();
  come();
  const a = await attendi(async () => { const x = await aggiornato(); return x && x.versione > prima ? x : null; }, 10000, 'a redraw');
  return { ...a, ms: a.t - t0 };
}
const testo = () => fs.readFileSync(fileTreno, 'latin1');
const tempi = [];

await prova('a new signal saved in place is drawn', async () => {
  const nuovo = testo().replace(/^segnale,    3500,/m, 'segnale,    2700,   2, 3, 0,  0, 0,    0,  0,0,0, 0\nsegnale,    3500,');
  const r = await salva(() => { const fd = fs.openSync(fileTreno, 'r+'); fs.ftruncateSync(fd, 0); fs.writeSync(fd, Buffer.from(nuovo, 'latin1'), 0, nuovo.length, 0); fs.closeSync(fd); });
  tempi.push(['segnale salvato sul posto', r.ms]);
  assert.equal(r.vecchio, false);
  await page.evaluate(() => window.pagina.vista(1500, 3500));
  const etichette = await page.$$eval('#pianta text', t => t.map(x => x.textContent));
  assert.ok(etichette.includes('2.7'), 'the signal at km 2.7 is labelled: ' + etichette.join('|'));
  const v = await page.evaluate(() => window.pagina.stato());
  assert.deepEqual([v.da, v.a], [1500, 3500]);
});

await prova('a station renamed through write-and-rename is drawn in the same view', async () => {
  const nuovo = testo().replace('BORGO MORLACENA', 'BORGO NUOVO');
  const r = await salva(() => { const t = fileTreno + '.tmp'; fs.writeFileSync(t, nuovo, 'latin1'); fs.renameSync(t, fileTreno); });
  tempi.push(['stazione rinominata (scrivi e rinomina)', r.ms]);
  assert.equal(r.vecchio, false);
  const v = await page.evaluate(() => window.pagina.stato());
  assert.deepEqual([v.da, v.a], [1500, 3500], 'the view is kept');
  const nomi = await page.$$eval('#nomi-stazioni text', t => t.map(x => x.textContent));
  assert.ok(nomi.includes('BORGO NUOVO') && !nomi.includes('BORGO MORLACENA'), nomi.join('|'));
  const tabella = await page.$$eval('#stazioni tbody tr', r => r.map(x => x.children[1].textContent));
  assert.ok(tabella.includes('BORGO NUOVO'));
});

await prova('a mistake that sets a status shows its finding beside the last good picture, marked old', async () => {
  const righe = testo().split('\n');
  const n = righe.findIndex(r => r.startsWith('segnale,    2700,'));
  righe[n] = 'segnale,  900000,   2, 3, 0,  0, 0,    0,  0,0,0, 0';
  const nuovo = righe.join('\n');
  const r = await salva(() => { fs.unlinkSync(fileTreno); fs.writeFileSync(fileTreno, nuovo, 'latin1'); });
  tempi.push(['errore (cancella e riscrivi)', r.ms]);
  assert.equal(r.vecchio, true);
  const stato = await page.$eval('#stato', e => ({ hidden: e.hidden, classe: e.className, testo: e.textContent }));
  assert.ok(!stato.hidden && stato.classe === 'vecchio', JSON.stringify(stato));
  assert.match(stato.testo, /codice_errore [1-9]/);
  const voci = await page.$$eval('#elenco-segnalazioni li', l => l.map(x => x.textContent));
  const attesa = treno + ':' + (n + 1) + ': errore: ';
  const i = voci.findIndex(v => v.startsWith(attesa));
  assert.ok(i >= 0, 'finding ' + attesa + ' in ' + JSON.stringify(voci));
  const li = await page.$$('#elenco-segnalazioni li');
  await li[i].click();
  const posto = await page.$eval('#dettaglio-segnalazione', e => (e.hidden ? '' : e.textContent));
  assert.ok(posto.includes('segnale,  900000,'), 'the place shown: ' + posto);
  const nomi = await page.$$eval('#nomi-stazioni text', t => t.map(x => x.textContent));
  assert.ok(nomi.includes('BORGO NUOVO'), 'the last good picture stays');
  assert.ok(await page.$eval('#grafico', e => e.classList.contains('vecchio')));
});

await prova('only the page and its data are served', async () => {
  for (const p of [linea, '../' + path.basename(cartella) + '/' + linea, 'etc/passwd', 'stato/../' + treno]) {
    const r = await fetch(indirizzo + encodeURI(p));
    assert.equal(r.status, 404, p);
  }
});

await prova('no error in the console and nothing fetched from elsewhere', async () => {
  assert.deepEqual(errori, []);
  assert.deepEqual(richieste.filter(u => !u.startsWith(indirizzo)), []);
});

await chiudi(browser);
await prova('Ctrl-C stops it cleanly and leaves no file of its own', async () => {
  watch.kill('SIGINT');
  const e = await finito;
  assert.equal(e.code, 0, uscita);
  assert.match(uscita, /fermato/);
  assert.deepEqual(fs.readdirSync(cartella).sort(), fileIniziali);
});
for (const [cosa, ms] of tempi) console.log('dal salvataggio alla pagina ridisegnata: ' + ms + ' ms (' + cosa + ')');
fs.rmSync(cartella, { recursive: true, force: true });
process.exit(fallite ? 1 : 0);
