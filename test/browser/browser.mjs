// Headless Chromium through its DevTools protocol, for the page's tests and benchmark.
import puppeteer from 'puppeteer-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

export function chromium() {
  if (process.env.SCENARIO_CHROMIUM) return process.env.SCENARIO_CHROMIUM;
  for (const c of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) if (fs.existsSync(c)) return c;
  return null;
}

// The browser with a profile of its own (removed on closing) and the page at `file`:
// its console errors and every request that is not the file itself are collected.
export async function apri(file, larghezza = 1500) {
  const profilo = fs.mkdtempSync(path.join(os.tmpdir(), 'pagina-profilo-'));
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profilo];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium(), args, userDataDir: profilo });
  browser.profilo = profilo;
  const page = await browser.newPage();
  await page.setViewport({ width: larghezza, height: 1200 });
  const errori = [], richieste = [];
  page.on('console', m => { if (m.type() === 'error' || m.type() === 'warn') errori.push(m.type() + ': ' + m.text()); });
  page.on('pageerror', e => errori.push('pageerror: ' + e.message));
  const indirizzo = file ? (file.startsWith('http') ? file : pathToFileURL(path.resolve(file)).href) : 'about:blank';
  page.on('request', r => { if (r.url() !== indirizzo && !r.url().startsWith('data:')) richieste.push(r.url()); });
  await page.goto(indirizzo, { waitUntil: 'load' });
  return { browser, page, errori, richieste };
}

export async function chiudi(browser) {
  await browser.close();
  fs.rmSync(browser.profilo, { recursive: true, force: true });
}

// Every pair of SVG texts whose boxes overlap by half a pixel or more, and every text
// outside the frame of its panel: the browser's own boxes.
export function testiSovrapposti(page) {
  return page.evaluate(() => {
    const testi = [...document.querySelectorAll('#svg text')];
    const r = testi.map(t => t.getBoundingClientRect());
    const problemi = [];
    const nome = i => JSON.stringify(testi[i].textContent.slice(0, 40));
    const ordine = r.map((_, i) => i).sort((a, b) => r[a].left - r[b].left);
    for (let a = 0; a < ordine.length; ++a) {
      const i = ordine[a];
      for (let b = a + 1; b < ordine.length && r[ordine[b]].left < r[i].right - 0.5; ++b) {
        const j = ordine[b];
        if (r[j].top < r[i].bottom - 0.5 && r[i].top < r[j].bottom - 0.5 && problemi.length < 20)
          problemi.push('overlap ' + nome(i) + ' ' + nome(j));
      }
    }
    testi.forEach((t, i) => {
      const g = t.closest('g.pannello-grafico');
      const l = g && g.querySelector(':scope > rect.limite').getBoundingClientRect();
      if ((!l || r[i].left < l.left - 0.5 || r[i].right > l.right + 0.5 || r[i].top < l.top - 0.5 ||
          r[i].bottom > l.bottom + 0.5) && problemi.length < 20)
        problemi.push('outside its panel ' + nome(i) + ' in ' + (g ? g.id : 'none'));
    });
    return { testi: testi.length, problemi };
  });
}
