// The interactive page of a scenario: the plan and the charts along the route, drawn
// as one SVG for the stretch in view, redrawn on every zoom and pan. Labels are placed
// per view from all the features the page holds: a label takes the first free place
// near its mark or is left out, so no two texts overlap and a closer view shows more.
'use strict';
(function () {
  // The data are read when the script takes over the page (prendi): the page opens on
  // the first picture scenario-plot wrote into it, painted with no script work.
  let D = null;
  const svg = document.getElementById('svg');
  const lettura = document.getElementById('lettura');
  const SINISTRA = 96, DESTRA_MARGINE = 24, MINIMO = 200;  // px; the narrowest view in m
  const vista = { da: 0, a: 1 };
  let larghezza = 1200, disegno = null;

  // ---- text widths, from the browser's own fonts ----
  // The SVG's texts are set without kerning and ligatures (pagina.css), so a text is as
  // wide as the sum of its characters' advances: each character is measured once per
  // size and weight, not each of the thousands of labels of a long line.
  const misuratore = document.createElement('canvas').getContext('2d');
  misuratore.fontKerning = 'none';
  // The advances of the first 256 characters in a typed array per weight (NaN until
  // measured), the others in a map: the overview of a long line sums thousands of
  // labels, and a look-up per text would cost more than the sum. The advances are
  // measured at 100 px and scaled: the browser's advances grow exactly with the size.
  const caratteri = new Map();
  let fontMisura = '';
  function larghezzaTesto(t, corpo, grassetto) {
    const f = grassetto ? 'bold ' : '';
    let tabella = caratteri.get(f);
    if (!tabella) {
      caratteri.set(f, tabella = { bassi: new Float64Array(256).fill(NaN), alti: new Map(),
        font: f + "100px 'DejaVu Sans', 'Liberation Sans', Arial, Helvetica, sans-serif" });
    }
    let w = 0;
    for (let i = 0; i < t.length; ++i) {
      const k = t.charCodeAt(i);
      let a = k < 256 ? tabella.bassi[k] : tabella.alti.get(k);
      if (a === undefined || a !== a) {
        // Set only when it changes: the browser parses a font at every setting.
        if (tabella.font !== fontMisura) misuratore.font = fontMisura = tabella.font;
        a = misuratore.measureText(t[i]).width;
        if (k < 256) tabella.bassi[k] = a; else tabella.alti.set(k, a);
      }
      w += a;
    }
    return w * corpo / 100;
  }

  // ---- numbers in Italian ----
  function km(m) {
    // Whole metres, as nearly every call has them, without formatting and trimming a
    // decimal: the overview of a long line labels every signal with its km.
    if (Number.isInteger(m) && Math.abs(m) < 1e15) {
      const a = Math.abs(m), r = a % 1000;
      let s = String((a - r) / 1000);
      if (r) {
        let f = String(r);
        f = (r < 10 ? '00' : r < 100 ? '0' : '') + f;
        let fine = f.length;
        while (f.charCodeAt(fine - 1) === 48) --fine;
        s += '.' + f.slice(0, fine);
      }
      return m < 0 ? '-' + s : s;
    }
    let s = (m / 1000).toFixed(3);
    s = s.replace(/0+$/, '').replace(/\.$/, '');
    return s === '-0' ? '0' : s;
  }
  function plurale(n, uno, molti) { return n + ' ' + (n === 1 ? uno : molti); }
  function esc(t) {
    return String(t).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
      .replace(/"/g, '&quot;');
  }
  function orario(s) {
    if (!s) return '\u2014';
    const h = Math.floor(s / 3600), m = Math.floor(s % 3600 / 60), x = s % 60;
    const d = v => (v < 10 ? '0' : '') + v;
    return d(h) + ':' + d(m) + ':' + d(x);
  }
  function passoTacche(ampiezza, massimo) {
    if (!(ampiezza > 0) || !isFinite(ampiezza)) return 1;
    let p = Math.pow(10, Math.floor(Math.log10(ampiezza / massimo)));
    for (;;) {
      for (const f of [1, 2, 5]) if (ampiezza / (p * f) <= massimo) return p * f;
      p *= 10;
    }
  }
  function num(v) { return String(Math.round(v * 100) / 100); }

  // A coordinate to a tenth of a pixel, without a trailing ".0": the overview of the
  // longest line writes tens of thousands of them.
  function f1(v) { return String(Math.round(v * 10) / 10); }

  // ---- free places for labels: a grid of cells over the panel holding the taken boxes ----
  // A flat array of cells, not a map: the overview of a long line makes tens of
  // thousands of look-ups per redraw.
  class Disposizione {
    constructor(l) {
      this.l = l; this.lato = 24;
      this.i0 = Math.floor(l.x0 / this.lato); this.j0 = Math.floor(l.y0 / this.lato);
      this.colonne = Math.floor(l.x1 / this.lato) - this.i0 + 1;
      this.righe = Math.floor(l.y1 / this.lato) - this.j0 + 1;
      this.celle = new Array(this.colonne * this.righe);
      this.ostacolo = null;
    }
    // The cells a box touches, clamped to the grid: a box partly outside the panel (a
    // mark at its edge) is held by the border cells.
    colonna(x) { return Math.min(this.colonne - 1, Math.max(0, Math.floor(x / this.lato) - this.i0)); }
    riga(y) { return Math.min(this.righe - 1, Math.max(0, Math.floor(y / this.lato) - this.j0)); }
    occupa(r) {
      const a = this.colonna(r.x0), b = this.colonna(r.x1), c = this.riga(r.y0), d = this.riga(r.y1);
      const q = { x0: r.x0, y0: r.y0, x1: r.x1, y1: r.y1 };
      for (let i = a; i <= b; ++i) for (let j = c; j <= d; ++j) {
        const k = i * this.righe + j;
        const v = this.celle[k];
        if (v) v.push(q); else this.celle[k] = [q];
      }
    }
    // The box that refused the last try is tried first: the places around one mark are
    // mostly refused by the same neighbour.
    libero(r) {
      const l = this.l;
      if (r.x0 < l.x0 || r.x1 > l.x1 || r.y0 < l.y0 || r.y1 > l.y1) return false;
      let q = this.ostacolo;
      if (q && r.x0 < q.x1 && q.x0 < r.x1 && r.y0 < q.y1 && q.y0 < r.y1) return false;
      const a = this.colonna(r.x0), b = this.colonna(r.x1), c = this.riga(r.y0), d = this.riga(r.y1);
      for (let i = a; i <= b; ++i) for (let j = c; j <= d; ++j) {
        const v = this.celle[i * this.righe + j];
        if (v) for (let n = 0; n < v.length; ++n) {
          q = v[n];
          if (r.x0 < q.x1 && q.x0 < r.x1 && r.y0 < q.y1 && q.y0 < r.y1) { this.ostacolo = q; return false; }
        }
      }
      return true;
    }
  }

  // ---- the SVG as text, set once per redraw ----
  class Tela {
    constructor() { this.parti = []; this.linee = new Map(); this.testi = []; this.contati = { collocate: 0, tralasciate: 0 }; }
    // Any other mark first draws the lines and then the texts waiting before it: the
    // lines keep their place under and over the other marks, and texts stay over lines.
    add(s) { if (this.linee.size || this.testi.length) this.scarica(); this.parti.push(s); }
    // The straight lines of a class one path, a segment each: hundreds of line elements
    // cost the browser more to parse and lay out than a few paths.
    linea(x0, y0, x1, y1, c) {
      const d = 'M' + f1(x0) + ' ' + f1(y0) + 'L' + f1(x1) + ' ' + f1(y1);
      const v = this.linee.get(c);
      this.linee.set(c, v === undefined ? d : v + d);
    }
    scarica() {
      for (const [c, d] of this.linee) this.parti.push('<path d="' + d + '" class="' + c + '"/>');
      this.linee.clear();
      for (const t of this.testi) this.parti.push(t);
      this.testi.length = 0;
    }
    testo1(s) { this.testi.push(s); }
    unisci() { this.scarica(); return this.parti.join(''); }
    rett(x, y, w, h, c, t) {
      this.add('<rect x="' + f1(x) + '" y="' + f1(y) + '" width="' + f1(Math.max(0, w)) +
        '" height="' + f1(Math.max(0, h)) + '" class="' + c + '"' + titolo(t, 'rect'));
    }
    // A polyline without the points that lie on a straight run across or up and down
    // between their neighbours (a line of steps keeps its corners only), nor those
    // within a tenth of a pixel of the point before.
    poli(punti, c, chiuso, minimo = 0.1) {
      const s = this.tracciato(punti, minimo);
      if (s) this.add('<path d="' + s + (chiuso ? 'z' : '') + '" class="' + c + '"/>');
    }
    // The points kept: not those within `minimo` px of the point before, nor those on a
    // straight run across or up and down between their neighbours.
    tenuti(punti, minimo) {
      const n = punti.length / 2, tenuti = [punti[0], punti[1]];
      for (let i = 1; i < n; ++i) {
        const x = punti[2 * i], y = punti[2 * i + 1], px = tenuti[tenuti.length - 2], py = tenuti[tenuti.length - 1];
        if (Math.abs(x - px) < minimo && Math.abs(y - py) < minimo && i < n - 1) continue;
        if (i < n - 1 && tenuti.length >= 2) {
          const nx = punti[2 * i + 2], ny = punti[2 * i + 3];
          if ((py === y && y === ny && (px - x) * (x - nx) >= 0) || (px === x && x === nx && (py - y) * (y - ny) >= 0)) continue;
        }
        tenuti.push(x, y);
      }
      return tenuti;
    }
    // The points as a path of steps to a tenth of a pixel, each from the one before
    // rounded (so that the steps never drift): "M x y l dx dy ...", about half the text
    // of the points written whole, which the browser parses in proportion.
    tracciato(punti, minimo = 0.1) {
      if (punti.length < 4) return '';
      const t = this.tenuti(punti, minimo);
      let px = Math.round(t[0] * 10), py = Math.round(t[1] * 10);
      let s = 'M' + px / 10 + ' ' + py / 10 + 'l';
      for (let i = 2; i < t.length; i += 2) {
        const x = Math.round(t[i] * 10), y = Math.round(t[i + 1] * 10), dx = x - px, dy = y - py;
        s += (i > 2 && dx >= 0 ? ' ' : '') + dx / 10 + (dy >= 0 ? ' ' : '') + dy / 10;
        px = x; py = y;
      }
      return s;
    }
    forma(g, x, y, t) {
      const c = g;
      if (g === 'segnale') this.add('<polygon points="' + [x, y - 4.5, x - 3.5, y + 2.5, x + 3.5, y + 2.5].map(f1).join(',') + '" class="' + c + '"' + titolo(t, 'polygon'));
      else if (g === 'cartello') this.rett(x - 2.5, y - 2.5, 5, 5, c, t);
      else if (g === 'tabella') this.add('<polygon points="' + [x, y - 4, x + 4, y, x, y + 4, x - 4, y].map(f1).join(',') + '" class="' + c + '"' + titolo(t, 'polygon'));
      else if (g === 'stazione') this.add('<circle cx="' + f1(x) + '" cy="' + f1(y) + '" r="4.5" class="stazione"' + titolo(t, 'circle'));
      else this.add('<circle cx="' + f1(x) + '" cy="' + f1(y) + '" r="2.2" class="' + c + '"' + titolo(t, 'circle'));
    }
    testo(x, y, t, c, ancora, rot) {
      this.testo1('<text x="' + f1(x) + '" y="' + f1(y) + '" class="' + c + '"' +
        (ancora && ancora !== 'start' ? ' text-anchor="' + ancora + '"' : '') +
        (rot ? ' transform="rotate(' + rot + ' ' + f1(x) + ' ' + f1(y) + ')"' : '') +
        '>' + esc(t) + '</text>');
    }
    // A text at a fixed place, taken so that no label covers it.
    fisso(d, x, y, t, corpo, c, ancora, grassetto) {
      const w = larghezzaTesto(t, corpo, grassetto);
      const x0 = ancora === 'end' ? x - w : ancora === 'middle' ? x - w / 2 : x;
      d.occupa({ x0: x0 - 1, y0: y - corpo * 0.95, x1: x0 + w + 1, y1: y + corpo * 0.25 });
      this.testo(x, y, t, c, ancora);
    }
    // A label near (x, y): the first free place of `livelli` rows on either side,
    // centred or to one side, with a leader line when it lies away; else left out.
    etichetta(d, x, y, t, corpo, c, lato, livelli, grassetto) {
      if (!t) return false;
      const w = larghezzaTesto(t, corpo, grassetto), alto = corpo * 1.2;
      // One box tried in place after another: most labels of an overview find no place,
      // and each try allocates nothing until one is free.
      const r = { x0: 0, y0: 0, x1: 0, y1: 0 };
      for (let l = 0; l < livelli; ++l)
        for (let si = 0; si < 2; ++si)
          for (let ai = 0; ai < 3; ++ai) {
            const s = si ? -lato : lato, a = ai === 0 ? 0 : ai === 1 ? 1 : -1;
            const dist = 5 + l * (alto + 1);
            const y0 = s < 0 ? y - dist - alto : y + dist;
            const x0 = a === 0 ? x - w / 2 : a > 0 ? x + 3 : x - 3 - w;
            r.x0 = x0 - 1; r.y0 = y0; r.x1 = x0 + w + 1; r.y1 = y0 + alto;
            if (!d.libero(r)) continue;
            d.occupa(r);
            const ex = Math.min(Math.max(x, r.x0), r.x1), ey = s < 0 ? r.y1 : r.y0;
            if (Math.hypot(ex - x, ey - y) > 8) this.linea(x, y, ex, ey, 'richiamo');
            this.testo((r.x0 + r.x1) / 2, y0 + corpo * 0.95, t, c, 'middle');
            ++this.contati.collocate;
            return true;
          }
      ++this.contati.tralasciate;
      return false;
    }
  }
  // Marks carry no tooltip of their own: the readout under the pointer describes every
  // feature near it, and a title per mark would make the overview of a long line several
  // times larger to parse.
  function titolo() { return '/>'; }

  // ---- the data of the line ----
  let celle = 0, lunghezza = 1, segni = [];
  // The lists as the program writes them: runs of equal values, kept as runs, the plan
  // as steps in tenths of a metre, the heights summed from the gradients. A list is its
  // cells' count and its runs from cell 1 on (cell 0 is before the line): the first cell
  // and the value of each (two runs of one value may lie side by side). The overview of
  // a long line walks its runs, never its cells.
  function espandi(a) {
    const inizi = [], valori = [];
    let k = 0;
    for (let i = 0; i < a.length; i += 2) {
      if (a[i + 1] > 0 && k + a[i + 1] > 1) { inizi.push(Math.max(1, k)); valori.push(a[i]); }
      k += a[i + 1];
    }
    return { n: k, inizi: Int32Array.from(inizi), valori: Float64Array.from(valori) };
  }
  // The value of list l at cell c (from cell 1 on).
  function valore(l, c) { return l.valori[trattoDi(l.inizi, c)]; }
  // The last cell of run r of list l.
  function fineTratto(l, r) { return r + 1 < l.inizi.length ? l.inizi[r + 1] - 1 : l.n - 1; }
  function prepara() {
    if (!D.espanso) {
      for (const k of ['pendenza', 'limite', 'vigore', 'aderenza', 'montagna', 'curva']) D[k] = espandi(D[k]);
      // The plan as the changes of its steps: summed twice, exactly, in whole tenths.
      const a = D.piano, p = new Float64Array(a.length);
      let x = 0, y = 0, dx = 0, dy = 0;
      for (let i = 0; i < p.length; i += 2) { dx += a[i]; dy += a[i + 1]; x += dx; y += dy; p[i] = x / 10; p[i + 1] = y / 10; }
      D.piano = p;
      // The heights are sums of the gradients, kept at the start of each run of one
      // gradient only: within a run the height is a straight line.
      const g = D.pendenza, t = g.inizi, q = new Float64Array(t.length);
      let somma = 0;
      for (let r = 0; r < t.length; ++r) {
        q[r] = somma;
        somma += (fineTratto(g, r) + 1 - t[r]) * g.valori[r];
      }
      D.quota = q;
      D.segni = espandiSegni(D.segni);
      D.espanso = true;
    }
    celle = D.pendenza.n;
    lunghezza = Math.max(1, D.lunghezza);
    segni = D.segni;
  }
  // The features as the program writes them, in order along the line, in columns: the
  // kinds as letters, the metres as steps, the labels of all but the signals (a
  // signal's is its km), the boards' speeds, and each description as a list of words
  // (written once for all the features that share it) joined with its numbers.
  const GENERI = { s: 'segnale', c: 'cartello', t: 'tabella', r: 'rallentamento', o: 'codice' };
  function espandiSegni(c) {
    const v = new Array(c.g.length);
    let m = 0, e = 0, t = 0, n = 0;
    for (let i = 0; i < v.length; ++i) {
      const g = c.g[i], parole = c.parole[c.d[i]];
      m += c.m[i];
      v[i] = { g: GENERI[g], m, e: g === 's' ? km(m) : c.e[e++], v: g === 't' ? c.v[t++] : 0, parole, n };
      n += parole.length - 1;
    }
    v.numeri = c.n;
    return v;
  }
  function descrizioneSegno(s) {
    let t = s.parole[0];
    for (let i = 1; i < s.parole.length; ++i) t += segni.numeri[s.n + i - 1] + s.parole[i];
    return t;
  }
  function cellaDi(m) { return Math.min(celle - 1, Math.max(1, Math.floor(m / 50) + 1)); }
  // The height at the end of cell i (metre 50 i): the sum of the gradients of cells 1
  // to i over 20, from the sum at the start of its run.
  function quotaCella(i) {
    const t = D.pendenza.inizi;
    if (i <= 0 || !t.length) return 0;
    i = Math.min(i, celle - 1);
    const r = trattoDi(t, i);
    return (D.quota[r] + (i - t[r] + 1) * D.pendenza.valori[r]) / 20;
  }
  function quotaA(m) {
    const i = Math.floor(m / 50);
    if (i >= celle - 1) return quotaCella(celle - 1);
    if (i < 0) return 0;
    const a = quotaCella(i);
    return a + (quotaCella(i + 1) - a) * (m - 50 * i) / 50;
  }
  // f(i) for the cell ends i0 and i1 and every end of a run of one gradient between them,
  // in order: the height is a straight line between two of them.
  function estremiQuota(i0, i1, f) {
    const t = D.pendenza.inizi;
    f(i0);
    for (let r = t.length ? trattoDi(t, Math.max(1, i0 + 1)) : 0; r < t.length; ++r) {
      const b = t[r] - 1;
      if (b <= i0) continue;
      if (b >= i1) break;
      f(b);
    }
    if (i1 > i0) f(i1);
  }
  function pianoA(m) {
    const p = D.piano, n = p.length / 2;
    if (!n) return null;
    const f = Math.min(Math.max(m / 50, 0), n - 1), i = Math.floor(f), t = f - i;
    if (i >= n - 1) return [p[2 * n - 2], p[2 * n - 1]];
    return [p[2 * i] + (p[2 * i + 2] - p[2 * i]) * t, p[2 * i + 1] + (p[2 * i + 3] - p[2 * i + 1]) * t];
  }
  // The stretch of equal values of list l around cell c: its first and last cells.
  function tratto(l, c) {
    const r = trattoDi(l.inizi, c), v = l.valori;
    let a = r, b = r;
    while (a > 0 && v[a - 1] === v[r]) --a;
    while (b + 1 < v.length && v[b + 1] === v[r]) ++b;
    return [l.inizi[a], fineTratto(l, b)];
  }
  // Features between metres da and a, by binary search in the sorted list.
  function primoDa(m) {
    let lo = 0, hi = segni.length;
    while (lo < hi) { const h = (lo + hi) >> 1; if (segni[h].m < m) lo = h + 1; else hi = h; }
    return lo;
  }

  // ---- one redraw ----
  function ridisegna() {
    const t0 = performance.now();
    const destra = larghezza - DESTRA_MARGINE;
    const x = m => SINISTRA + (m - vista.da) / (vista.a - vista.da) * (destra - SINISTRA);
    const ctx = { tela: new Tela(), x, destra, pannelli: [] };
    let y = 4;
    y = disegnaPiano(ctx, y);
    const cimaLungo = y;
    y = disegnaNomi(ctx, y);
    const cimaGrafici = y;
    y = disegnaQuota(ctx, y + 30);
    y = disegnaCurve(ctx, y + 30);
    y = disegnaVelocita(ctx, y + 30);
    y = disegnaAderenza(ctx, y + 30);
    y = disegnaCorsie(ctx, y + 30);
    const T = ctx.tela;
    for (const s of D.stazioni) if (s.m >= vista.da && s.m <= vista.a) T.linea(x(s.m), cimaGrafici, x(s.m), y, 'guida');
    if (lunghezza >= vista.da && lunghezza <= vista.a) T.linea(x(lunghezza), cimaLungo, x(lunghezza), y, 'fine-linea');
    const fondoGrafici = y;
    y = disegnaAsse(ctx, y + 4);
    svg.setAttribute('viewBox', '0 0 ' + larghezza + ' ' + (y + 6));
    svg.setAttribute('height', y + 6);
    svg.innerHTML = T.unisci();
    disegno = { x, destra, cimaLungo, cimaGrafici, fondoGrafici, asse: fondoGrafici + 4, fondo: y,
      pannelli: ctx.pannelli, piano: ctx.piano, contati: T.contati };
    document.getElementById('finestra').textContent = 'km ' + km(vista.da) + ' \u2013 ' + km(vista.a);
    sottotitolo(T.contati);
    window.pagina.ultimoDisegno = performance.now() - t0;
  }

  function sottotitolo(n) {
    const dentro = l => l.filter(p => p.m >= vista.da && p.m <= vista.a).length;
    const g = k => dentro(segni.filter(p => p.g === k));
    let s = 'percorso di ' + km(lunghezza) + ' km';
    if (vista.da > 0 || vista.a < lunghezza) s += ', mostrato dal km ' + km(vista.da) + ' al km ' + km(vista.a);
    s += ': ' + plurale(dentro(D.stazioni), 'stazione', 'stazioni') + ', ' + plurale(g('segnale'), 'segnale', 'segnali') +
      ', ' + plurale(g('cartello'), 'cartello', 'cartelli') + ', ' + plurale(g('tabella'), 'tabella di velocit\u00e0', 'tabelle di velocit\u00e0') +
      ', ' + plurale(g('rallentamento'), 'cella di rallentamento', 'celle di rallentamento') + ', ' +
      plurale(g('codice'), 'punto di codice', 'punti di codice') + '. ' +
      (n.tralasciate ? plurale(n.collocate, 'etichetta collocata', 'etichette collocate') + ', ' +
        n.tralasciate + ' non ' + (n.tralasciate === 1 ? 'trova' : 'trovano') + ' posto a questa scala (avvicinare per vederle)'
        : n.collocate === 1 ? '1 etichetta collocata' : 'tutte le ' + n.collocate + ' etichette collocate');
    document.getElementById('sottotitolo').textContent = s;
  }

  function apri(ctx, id, nome, cima, basso) {
    const T = ctx.tela;
    const l = { x0: 4, y0: cima - 22, x1: larghezza - 4, y1: basso + 8 };
    T.add('<g id="' + id + '" class="pannello-grafico"><rect class="limite" x="' + l.x0 + '" y="' + l.y0 +
      '" width="' + (l.x1 - l.x0) + '" height="' + (l.y1 - l.y0) + '" style="fill:none;stroke:none"/>');
    const d = new Disposizione(l);
    T.fisso(d, SINISTRA, cima - 8, nome, 13, 'pannello', 'start', true);
    return d;
  }

  // A value panel: its range in whole ticks with headroom above the top value.
  function pannello(ctx, d, cima, alto, lo, hi, nome, testa) {
    if (!isFinite(lo) || !isFinite(hi)) lo = hi = 0;
    if (hi - lo < 1e-9) { lo -= 1; hi += 1; }
    if (testa) hi += (hi - lo) * 0.12;
    const passo = passoTacche(hi - lo, 4);
    const v0 = Math.floor(lo / passo) * passo, v1 = Math.ceil(hi / passo) * passo;
    const p = { cima, alto, v0, v1, y: v => cima + alto - (v - v0) / (v1 - v0) * alto, basso: cima + alto };
    const T = ctx.tela, x = ctx.x;
    const px = passoTacche(vista.a - vista.da, 12);
    for (let m = Math.ceil(vista.da / px) * px; m <= vista.a + 1e-6; m += px) T.linea(x(m), cima, x(m), p.basso, 'griglia');
    for (let v = v0, k = 0; v <= v1 + passo * 1e-6 && k < 50; v += passo, ++k) {
      T.linea(SINISTRA, p.y(v), ctx.destra, p.y(v), 'griglia');
      T.linea(SINISTRA - 4, p.y(v), SINISTRA, p.y(v), 'tacca');
      T.fisso(d, SINISTRA - 7, p.y(v) + 4, num(v), 11, 'asse', 'end');
    }
    T.rett(SINISTRA, cima, ctx.destra - SINISTRA, alto, 'cornice');
    const ym = cima + alto / 2, w = larghezzaTesto(nome, 11);
    T.testo(SINISTRA - 62, ym, nome, 'asse', 'middle', -90);
    d.occupa({ x0: SINISTRA - 74, y0: ym - w / 2, x1: SINISTRA - 58, y1: ym + w / 2 });
    ctx.pannelli.push({ nome, cima, basso: p.basso });
    return p;
  }

  // The run that holds cell c.
  function trattoDi(s, c) {
    let lo = 0, hi = s.length - 1;
    while (lo < hi) { const h = (lo + hi + 1) >> 1; if (s[h] <= c) lo = h; else hi = h - 1; }
    return lo;
  }
  // A value per cell as a line of steps, walked run by run: where cells are wider than
  // pixels a step a run, else kept to the first, lowest, highest and last value of every
  // pixel column (the columns wholly inside one run are a straight line, left to the
  // columns at its ends).
  function gradini(ctx, v, p, giu) {
    const x = ctx.x, c0 = Math.max(1, cellaDi(vista.da)), c1 = Math.min(celle - 1, cellaDi(vista.a) + 1);
    const punti = [];
    if (c1 < c0) return punti;
    const pixel = (vista.a - vista.da) / (ctx.destra - SINISTRA);
    const s = v.inizi, fine = i => fineTratto(v, i);
    let i = trattoDi(s, c0);
    if ((c1 - c0) * 50 < 2 * (vista.a - vista.da) && 50 > pixel) {
      for (; i < s.length && s[i] <= c1; ++i) {
        const a = Math.max(s[i], c0), b = Math.min(fine(i), c1);
        const m0 = Math.max(vista.da, 50 * (a - 1)), m1 = Math.min(vista.a, 50 * b);
        if (m1 < m0) continue;
        const y = p.y(v.valori[i]);
        punti.push(x(m0), y, x(m1), y);
      }
    } else {
      let col = -1, lo = 0, hi = 0, primo = 0, ultimo = 0;
      const chiudi = () => { if (col >= 0) { const xx = SINISTRA + col; punti.push(xx, p.y(primo), xx, p.y(giu ? hi : lo), xx, p.y(giu ? lo : hi), xx + 1, p.y(ultimo)); } };
      const colonna = c => Math.floor(x(50 * (c - 1)) - SINISTRA);
      for (; i < s.length && s[i] <= c1; ++i) {
        const a = Math.max(s[i], c0), b = Math.min(fine(i), c1), val = v.valori[i];
        const ka = colonna(a), kb = colonna(b);
        if (ka !== col) { chiudi(); col = ka; lo = hi = primo = val; }
        lo = Math.min(lo, val); hi = Math.max(hi, val); ultimo = val;
        if (kb !== col) { chiudi(); col = kb; lo = hi = primo = ultimo = val; }
      }
      chiudi();
    }
    return punti;
  }
  function massimoNellaVista(v) {
    let m = 0;
    const c0 = Math.max(1, cellaDi(vista.da)), c1 = Math.min(celle - 1, cellaDi(vista.a));
    if (c1 < c0) return m;
    const s = v.inizi;
    for (let i = trattoDi(s, c0); i < s.length && s[i] <= c1; ++i) m = Math.max(m, v.valori[i]);
    return m;
  }

  // ---- the plan ----
  function disegnaPiano(ctx, cima) {
    const T = ctx.tela, bandaSopra = 64, bandaSotto = 64, altezzaMassima = 240;
    const basso = cima + 20 + bandaSopra + altezzaMassima + bandaSotto;
    const d = apri(ctx, 'pianta', 'Pianta della linea', cima + 22, basso - 8);
    const destra = ctx.destra;
    const n = D.piano.length / 2;
    if (n < 2) {
      T.fisso(d, SINISTRA, cima + 40, 'nessuna pianta: il profilo non ha punti con entrambe le coordinate', 11, 'asse');
      T.add('</g>');
      ctx.piano = null;
      return basso;
    }
    const fine = Math.min(vista.a, 50 * (n - 1));
    const a = pianoA(vista.da), b = pianoA(fine);
    const du = b[1] - a[1], dv = b[0] - a[0], corda = Math.hypot(du, dv);
    const co = corda > 1 ? du / corda : 1, si = corda > 1 ? dv / corda : 0;
    const gira = p => [p[1] * co + p[0] * si, -p[1] * si + p[0] * co];
    const metri = [];
    const i0 = Math.max(0, Math.floor(vista.da / 50)), i1 = Math.min(n - 1, Math.ceil(fine / 50));
    // About two points per pixel of the width: a closer sampling draws the same line.
    const passo = Math.max(1, Math.floor((i1 - i0) / (2 * (destra - SINISTRA))));
    for (let i = i0; i <= i1; i += passo) metri.push(Math.min(Math.max(50 * i, vista.da), fine));
    if (metri[metri.length - 1] !== fine) metri.push(fine);
    // The sampled points turned, then placed, in one flat array: the overview of a long
    // line samples thousands of them.
    const punti = new Float64Array(2 * metri.length), P = D.piano;
    let lu = Infinity, hu = -Infinity, lv = Infinity, hv = -Infinity;
    for (let i = 0; i < metri.length; ++i) {
      // pianoA(metri[i]), inlined: the overview samples thousands of points.
      const f = Math.min(Math.max(metri[i] / 50, 0), n - 1), j = Math.floor(f), t = f - j;
      const qx = j >= n - 1 ? P[2 * n - 2] : P[2 * j] + (P[2 * j + 2] - P[2 * j]) * t;
      const qy = j >= n - 1 ? P[2 * n - 1] : P[2 * j + 1] + (P[2 * j + 3] - P[2 * j + 1]) * t;
      const u = qy * co + qx * si, v = -qy * si + qx * co;
      punti[2 * i] = u; punti[2 * i + 1] = v;
      if (u < lu) lu = u; if (u > hu) hu = u; if (v < lv) lv = v; if (v > hv) hv = v;
    }
    const au = Math.max(hu - lu, 1), av = Math.max(hv - lv, 1e-9), disp = destra - SINISTRA;
    const scala = Math.min(disp / au, altezzaMassima / av);
    const ox = SINISTRA + (disp - au * scala) / 2, oy = cima + 20 + bandaSopra + (altezzaMassima - av * scala) / 2;
    const proietta = m => { const g = gira(pianoA(m)); return [ox + (g[0] - lu) * scala, oy + (g[1] - lv) * scala]; };
    for (let i = 0; i < punti.length; i += 2) { punti[i] = ox + (punti[i] - lu) * scala; punti[i + 1] = oy + (punti[i + 1] - lv) * scala; }
    ctx.piano = { proietta, metri, punti };
    // The line keeps labels off it: a 6 px box every 2 px of its course covers it as
    // a box at every point would.
    let ux = -1e9, uy = -1e9;
    for (let i = 0; i < punti.length; i += 2) {
      const px = punti[i], py = punti[i + 1];
      if (Math.abs(px - ux) < 2 && Math.abs(py - uy) < 2) continue;
      d.occupa({ x0: px - 3, y0: py - 3, x1: px + 3, y1: py + 3 });
      ux = px; uy = py;
    }
    T.poli(punti, 'linea', false, 0.7);
    // Scale bar.
    const barra = (() => { const mx = disp / scala / 5, p = Math.pow(10, Math.floor(Math.log10(mx))); return 5 * p <= mx ? 5 * p : 2 * p <= mx ? 2 * p : p; })();
    const yb = basso - 16, x1b = destra, x0b = x1b - barra * scala;
    T.linea(x0b, yb, x1b, yb, 'tacca'); T.linea(x0b, yb - 4, x0b, yb + 4, 'tacca'); T.linea(x1b, yb - 4, x1b, yb + 4, 'tacca');
    d.occupa({ x0: x0b - 1, y0: yb - 5, x1: x1b + 1, y1: yb + 5 });
    T.fisso(d, x1b, yb - 7, (barra >= 1000 ? km(barra) + ' km' : num(barra) + ' m') + ' (stessa scala sui due assi)', 11, 'asse', 'end');
    // Station zones, stations, features, end of the line.
    const dentro = m => m >= vista.da && m <= fine;
    for (const s of D.stazioni) {
      const z0 = Math.max(s.da, vista.da), z1 = Math.min(s.a, fine);
      if (z1 <= z0) continue;
      const z = [];
      const pz = Math.max(10, (vista.a - vista.da) / disp);
      for (let m = z0; m < z1; m += pz) z.push(...proietta(m));
      z.push(...proietta(z1));
      T.poli(z, 'zona');
    }
    for (const s of D.stazioni) if (s.fine !== null && dentro(s.fine)) {
      const p = proietta(s.fine);
      T.rett(p[0] - 2.5, p[1] - 2.5, 5, 5, 'fine-stazione');
      d.occupa({ x0: p[0] - 3, y0: p[1] - 3, x1: p[0] + 3, y1: p[1] + 3 });
    }
    for (const s of D.stazioni) if (dentro(s.m)) {
      const p = proietta(s.m);
      T.forma('stazione', p[0], p[1]);
      d.occupa({ x0: p[0] - 5, y0: p[1] - 5, x1: p[0] + 5, y1: p[1] + 5 });
    }
    if (lunghezza <= fine && lunghezza >= vista.da) {
      const p = proietta(lunghezza);
      T.linea(p[0], p[1] - 8, p[0], p[1] + 8, 'fine-linea');
      d.occupa({ x0: p[0] - 2, y0: p[1] - 8, x1: p[0] + 2, y1: p[1] + 8 });
    }
    const marchi = { tabella: [], segnale: [], cartello: [] };
    for (let i = primoDa(vista.da); i < segni.length && segni[i].m <= fine; ++i) {
      const s = segni[i];
      if (!marchi[s.g]) continue;
      const p = proietta(s.m), l = marchi[s.g];
      const ultimo = l[l.length - 1];
      if (ultimo && Math.abs(ultimo.p[0] - p[0]) < 1.5 && Math.abs(ultimo.p[1] - p[1]) < 1.5) { ultimo.n.push(s); continue; }
      l.push({ p, n: [s] });
    }
    // The marks of each kind one path: a triangle a signal, a square a sign, a diamond a board.
    // Each mark is a move to its place, to a tenth of a pixel, from where the mark
    // before closed (its shape's first point: the offset, in tenths, after the shape).
    const sagoma = { segnale: ['m0 -4.5l-3.5 7h7z', 0, -45], cartello: ['m-2.5 -2.5h5v5h-5z', -25, -25],
      tabella: ['m0 -4l4 4l-4 4l-4 -4z', 0, -40] };
    for (const g of ['tabella', 'segnale', 'cartello']) {
      let dd = '', cx = 0, cy = 0;
      const [forma, ox, oy] = sagoma[g];
      for (const k of marchi[g]) {
        const X = Math.round(k.p[0] * 10), Y = Math.round(k.p[1] * 10);
        dd += (dd ? 'm' + (X - cx) / 10 + ' ' + (Y - cy) / 10 : 'M' + X / 10 + ' ' + Y / 10) + forma;
        cx = X + ox; cy = Y + oy;
        d.occupa({ x0: k.p[0] - 4, y0: k.p[1] - 4, x1: k.p[0] + 4, y1: k.p[1] + 4 });
      }
      if (dd) T.add('<path d="' + dd + '" class="' + g + '"/>');
    }
    // Labels by priority: stations, boards, signals, signs, km posts, end of the line.
    for (const s of D.stazioni) if (dentro(s.m)) { const p = proietta(s.m); T.etichetta(d, p[0], p[1], s.n, 12, 'n-stazione', -1, 5, true); }
    for (const k of marchi.tabella) T.etichetta(d, k.p[0], k.p[1], k.n[0].e, 9, 'n-tabella', -1, 4);
    for (const k of marchi.segnale) T.etichetta(d, k.p[0], k.p[1], k.n[0].e, 9, 'n-segnale', -1, 4);
    for (const k of marchi.cartello) T.etichetta(d, k.p[0], k.p[1], k.n[0].e, 9, 'n-cartello', 1, 4);
    const pk = Math.max(1000, passoTacche(vista.a - vista.da, 12));
    for (let m = Math.ceil(vista.da / pk) * pk; m <= fine; m += pk) {
      if (m <= 0) continue;
      const p = proietta(m);
      T.add('<circle cx="' + f1(p[0]) + '" cy="' + f1(p[1]) + '" r="1.8" class="km"/>');
      T.etichetta(d, p[0], p[1], 'km ' + km(m), 9, 'n-km', 1, 2);
    }
    if (lunghezza <= fine && lunghezza >= vista.da) { const p = proietta(lunghezza); T.etichetta(d, p[0], p[1], 'fine linea', 9, 'n-km', 1, 3); }
    T.add('</g>');
    return basso;
  }

  function descriviStazione(s) {
    return 'stazione ' + s.n + ' (voce ' + s.voce + ', tipo ' + s.tipo + '), km ' + km(s.m) +
      ', zona dal km ' + km(s.da) + ' al km ' + km(s.a);
  }

  // ---- the station strip: every name in its place, in as many rows as it needs ----
  function disegnaNomi(ctx, cima) {
    const T = ctx.tela, x = ctx.x;
    const vis = D.stazioni.filter(s => s.m >= vista.da && s.m <= vista.a);
    // Rows first: each name takes the lowest row where it does not touch another.
    const righe = [];
    const posti = vis.map(s => {
      const w = larghezzaTesto(s.n, 10) + 6, cx = Math.min(Math.max(x(s.m), SINISTRA + w / 2), ctx.destra - w / 2);
      let r = 0;
      while (righe[r] && righe[r].some(q => cx - w / 2 < q[1] && q[0] < cx + w / 2)) ++r;
      (righe[r] = righe[r] || []).push([cx - w / 2, cx + w / 2]);
      return { s, cx, r };
    });
    const alto = 12 * Math.max(1, righe.length) + 6;
    const basso = cima + 26 + alto;
    const d = apri(ctx, 'nomi-stazioni', 'Stazioni lungo il percorso', cima + 26, basso);
    for (const p of posti) {
      const yb = basso - 4 - 12 * p.r;
      T.testo(p.cx, yb, p.s.n, 'n-stazione-piccolo', 'middle');
      if (p.r > 0 || Math.abs(p.cx - x(p.s.m)) > 2) T.linea(x(p.s.m), basso, x(p.s.m), yb + 2, 'richiamo');
      ++T.contati.collocate;
    }
    T.add('</g>');
    void d;
    return basso;
  }

  function disegnaQuota(ctx, cima) {
    const T = ctx.tela, x = ctx.x;
    const i0 = Math.max(0, Math.floor(vista.da / 50)), i1 = Math.min(celle - 1, Math.ceil(vista.a / 50));
    let lo = Infinity, hi = -Infinity;
    estremiQuota(i0, i1, i => { const v = quotaCella(i); if (v < lo) lo = v; if (v > hi) hi = v; });
    const d = apri(ctx, 'pannello-quota', 'Quota dalle pendenze (m sopra l\u2019inizio della linea), pendenze in \u2030', cima, cima + 120);
    const p = pannello(ctx, d, cima, 120, lo, hi, 'quota (m)', true);
    // The line from the bottom up and down again at its ends (the first x set below).
    const punti = [0, p.basso];
    const pixel = (vista.a - vista.da) / (ctx.destra - SINISTRA);
    if (i1 - i0 > 2 * (ctx.destra - SINISTRA)) {
      // The lowest and highest height of each pixel column: the column of cell end i is
      // x(50 i). The height is straight between the ends of the runs, so only they and
      // the first and last cell end of each column they cross are looked at.
      let col = -1, a = 0, b = 0, prima = -1;
      const ax = 50 * (ctx.destra - SINISTRA) / (vista.a - vista.da), bx = SINISTRA - vista.da / 50 * ax;
      const colonna = i => Math.floor(bx + i * ax);
      const vedi = i => {
        const k = colonna(i), v = quotaCella(i);
        if (k !== col) { if (col >= 0) punti.push(col, p.y(a), col, p.y(b)); col = k; a = b = v; }
        if (v < a) a = v; if (v > b) b = v;
      };
      estremiQuota(i0, i1, i => {
        if (prima >= 0) {
          for (let k = colonna(prima) + 1; k <= colonna(i); ++k) {
            let j = Math.max(prima + 1, Math.ceil((k - bx) / ax));
            while (j > prima + 1 && colonna(j - 1) >= k) --j;
            while (j < i && colonna(j) < k) ++j;
            if (j - 1 > prima) vedi(j - 1);
            if (j < i) vedi(j);
          }
        }
        vedi(i);
        prima = i;
      });
      punti.push(col, p.y(a), col, p.y(b));
    } else {
      for (let i = i0; i <= i1; ++i) punti.push(x(Math.min(Math.max(50 * i, vista.da), vista.a)), p.y(quotaA(Math.min(Math.max(50 * i, vista.da), vista.a))));
    }
    punti[0] = punti[2];
    punti.push(punti[punti.length - 2], p.basso);
    if (punti.length >= 8) {
      // The line's points written once for the line and the area under it: one path
      // from the bottom up to the line, along it and down again, filled (the fill closes
      // it along the bottom) and stroked, the stroke clipped off the two drops, which lie
      // on the frame's sides.
      const linea = T.tracciato(punti);
      T.add('<defs><clipPath id="quota-taglio"><rect x="' + (SINISTRA + 1) + '" y="' + (cima - 2) + '" width="' +
        (ctx.destra - SINISTRA - 2) + '" height="' + (p.alto + 4) + '"/></clipPath><path id="quota-linea" d="' +
        linea + '"/></defs>' +
      '<use href="#quota-linea" class="quota-area"/><use href="#quota-linea" class="quota" clip-path="url(#quota-taglio)"/>');
    }
    // Gradient values of the sections wide enough for them, along the bottom.
    const c0 = Math.max(1, cellaDi(vista.da)), c1 = Math.min(celle - 1, cellaDi(vista.a));
    if (pixel < 400) {
      for (let c = c0; c <= c1;) {
        const [a, b] = tratto(D.pendenza, c), g = valore(D.pendenza, c);
        const m0 = Math.max(vista.da, 50 * (a - 1)), m1 = Math.min(vista.a, 50 * b);
        const t = (g > 0 ? '+' : '') + g + '\u2030';
        if (x(m1) - x(m0) > larghezzaTesto(t, 9) + 8) T.etichetta(d, (x(m0) + x(m1)) / 2, p.basso - 2, t, 9, 'n-valore', -1, 1);
        c = b + 1;
      }
    }
    T.add('</g>');
    return p.basso;
  }

  // f(c, b, piu, i, j) for every stretch of cells c to b within c0 to c1 that turns one
  // way, walked run by run (runs i to j of list k): piu is its sharpest turn, the first
  // of the sharpest where several are as sharp.
  function curveDellaVista(k, c0, c1, f) {
    const s = k.inizi, v = k.valori;
    for (let i = trattoDi(s, c0); i < s.length && s[i] <= c1;) {
      if (!v[i]) { ++i; continue; }
      let j = i, piu = v[i];
      while (j + 1 < s.length && s[j + 1] <= c1 && v[j + 1] && (v[j + 1] > 0) === (v[i] > 0)) {
        ++j;
        if (Math.abs(v[j]) > Math.abs(piu)) piu = v[j];
      }
      f(Math.max(s[i], c0), Math.min(fineTratto(k, j), c1), piu, i, j);
      i = j + 1;
    }
  }
  function disegnaCurve(ctx, cima) {
    const T = ctx.tela, x = ctx.x, k = D.curva;
    const c0 = Math.max(1, cellaDi(vista.da)), c1 = Math.min(celle - 1, cellaDi(vista.a));
    let lim = 0.5;
    const tk = k.inizi;
    for (let i = trattoDi(tk, c0); i < tk.length && tk[i] <= c1; ++i) lim = Math.max(lim, Math.abs(k.valori[i]));
    const d = apri(ctx, 'pannello-curve', 'Curvatura dalla pianta (1/km; curve a destra in alto), raggi in metri', cima, cima + 70);
    const p = pannello(ctx, d, cima, 70, -lim, lim, '1/km', false);
    // One bar per run of cells turning the same way; where cells are narrower than
    // pixels, the bars of each side one outline along the pixel columns, each column as
    // high as its sharpest curve. A radius is written on each run wide enough for it.
    const barre = ['', ''], zero = f1(p.y(0));
    // The digits are all as wide: no radius is narrower than one of a single digit,
    // so the runs narrower than that are not measured.
    const minima = larghezzaTesto('R 0', 9) + 4;
    const raggio = (c, b, piu) => {
      const m0 = Math.max(vista.da, 50 * (c - 1)), m1 = Math.min(vista.a, 50 * b);
      const x0 = x(m0), w = Math.max(1, x(m1) - x0);
      if (w > minima) {
        const t = 'R ' + Math.round(1000 / Math.abs(piu));
        if (w > larghezzaTesto(t, 9) + 4) T.etichetta(d, x0 + w / 2, p.y(piu), t, 9, 'n-raggio', piu > 0 ? -1 : 1, 2);
      }
      return [x0, w];
    };
    if ((vista.a - vista.da) / (ctx.destra - SINISTRA) > 50) {
      const ax = 50 * (ctx.destra - SINISTRA) / (vista.a - vista.da), bx = SINISTRA - vista.da / 50 * ax;
      const alto = [new Float64Array(larghezza + 2), new Float64Array(larghezza + 2)];
      let kmin = Infinity, kmax = -Infinity;
      // A cell's column, from the start of the cell (x(50 (e - 1)), inlined), within the
      // frame; cells are narrower than pixels here, so the cells of a run reach every
      // column from the first cell's to the last's.
      const colonna = e => Math.min(ctx.destra - 1, Math.max(SINISTRA, Math.floor(bx + (e - 1) * ax)));
      curveDellaVista(k, c0, c1, (c, b, piu, i, j) => {
        raggio(c, b, piu);
        const h = alto[piu > 0 ? 0 : 1];
        for (let r = i; r <= j; ++r) {
          const v = Math.abs(k.valori[r]);
          const ka = colonna(Math.max(k.inizi[r], c)), kb = colonna(Math.min(fineTratto(k, r), b));
          for (let col = ka; col <= kb; ++col) if (v > h[col]) h[col] = v;
          if (ka < kmin) kmin = ka;
          if (kb > kmax) kmax = kb;
        }
      });
      for (let lato = 0; lato < 2; ++lato) {
        const h = alto[lato], segno = lato ? -1 : 1;
        let dd = '', aperto = false;
        for (let col = kmin; col <= kmax + 1; ++col) {
          if (h[col] > 0) {
            if (!aperto) { dd += 'M' + col + ' ' + zero; aperto = true; }
            dd += 'V' + f1(p.y(segno * h[col])) + 'h1';
          } else if (aperto) { dd += 'V' + zero + 'z'; aperto = false; }
        }
        if (aperto) dd += 'V' + zero + 'z';
        barre[lato] = dd;
      }
    } else {
      let ultimaX = -10;
      curveDellaVista(k, c0, c1, (c, b, piu) => {
        const [x0, w] = raggio(c, b, piu);
        if (x0 + w > ultimaX + 0.5 || w > 1) {
          barre[piu > 0 ? 0 : 1] += 'M' + f1(x0) + ' ' + zero + 'V' + f1(p.y(piu)) + 'h' + f1(w) + 'V' + zero + 'z';
          ultimaX = x0 + w;
        }
      });
    }
    if (barre[0]) T.add('<path class="curva-destra" d="' + barre[0] + '"/>');
    if (barre[1]) T.add('<path class="curva-sinistra" d="' + barre[1] + '"/>');
    T.add('</g>');
    return p.basso;
  }

  function disegnaVelocita(ctx, cima) {
    const T = ctx.tela, x = ctx.x;
    let hi = Math.max(massimoNellaVista(D.limite), 10);
    const tab = [];
    for (let i = primoDa(vista.da); i < segni.length && segni[i].m <= vista.a; ++i) if (segni[i].g === 'tabella') {
      tab.push(segni[i]); hi = Math.max(hi, Math.floor(segni[i].v / 20));
    }
    const d = apri(ctx, 'pannello-velocita', 'Velocit\u00e0 in vigore (km/h) con i rallentamenti, limite della linea e tabelle di velocit\u00e0', cima, cima + 100);
    const p = pannello(ctx, d, cima, 100, 0, hi, 'km/h', true);
    T.poli(gradini(ctx, D.limite, p), 'limite-linea');
    const passi = gradini(ctx, D.vigore, p, true);
    T.poli(passi, 'velocita');
    // Boards at the height of their first speed, labelled with all three.
    let ultima = null;
    const gruppi = [];
    for (const s of tab) {
      const px = x(s.m), py = Math.min(Math.max(p.y(Math.floor(s.v / 20)), p.cima + 4), p.basso - 4);
      if (ultima && Math.abs(ultima.x - px) < 1.5 && Math.abs(ultima.y - py) < 1.5) { ultima.n.push(s); continue; }
      gruppi.push(ultima = { x: px, y: py, n: [s] });
    }
    for (const g of gruppi) { T.forma('tabella', g.x, g.y); d.occupa({ x0: g.x - 4, y0: g.y - 4, x1: g.x + 4, y1: g.y + 4 }); }
    // Labels stay inside the frame and off the line of the speed in force.
    const dl = new Disposizione({ x0: SINISTRA + 1, y0: p.cima + 1, x1: ctx.destra - 1, y1: p.basso - 1 });
    for (const g of gruppi) dl.occupa({ x0: g.x - 4, y0: g.y - 4, x1: g.x + 4, y1: g.y + 4 });
    for (let i = 0; i + 3 < passi.length; i += 2) {
      const x0 = Math.min(passi[i], passi[i + 2]), x1 = Math.max(passi[i], passi[i + 2]);
      const y0 = Math.min(passi[i + 1], passi[i + 3]), y1 = Math.max(passi[i + 1], passi[i + 3]);
      dl.occupa({ x0: x0 - 1, y0: y0 - 2, x1: x1 + 1, y1: y1 + 2 });
    }
    for (const g of gruppi) T.etichetta(dl, g.x, g.y, g.n[0].e, 9, 'n-tabella', -1, 3);
    T.add('</g>');
    return p.basso;
  }

  function disegnaAderenza(ctx, cima) {
    const T = ctx.tela;
    const d = apri(ctx, 'pannello-aderenza', 'Aderenza (%)', cima, cima + 64);
    const p = pannello(ctx, d, cima, 64, 0, Math.max(100, massimoNellaVista(D.aderenza)), '%', false);
    T.poli(gradini(ctx, D.aderenza, p), 'aderenza');
    T.add('</g>');
    return p.basso;
  }

  const CORSIE = [['montagna', 'montagna'], ['segnale', 'segnali'], ['cartello', 'cartelli'], ['tabella', 'tabelle'],
    ['rallentamento', 'rallentamenti'], ['codice', 'codici']];
  function disegnaCorsie(ctx, cima) {
    const T = ctx.tela, x = ctx.x, h = 14, basso = cima + CORSIE.length * h;
    const d = apri(ctx, 'pannello-corsie', 'Elementi lungo il percorso', cima, basso);
    T.rett(SINISTRA, cima, ctx.destra - SINISTRA, basso - cima, 'cornice');
    CORSIE.forEach((c, i) => {
      if (i) T.linea(SINISTRA, cima + i * h, ctx.destra, cima + i * h, 'griglia');
      T.fisso(d, SINISTRA - 7, cima + i * h + h - 4, c[1], 11, 'asse', 'end');
    });
    const c0 = Math.max(1, cellaDi(vista.da)), c1 = Math.min(celle - 1, cellaDi(vista.a));
    const tm = D.montagna.inizi;
    for (let i = trattoDi(tm, c0), dopo = 0; i < tm.length && tm[i] <= c1; ++i) {
      const c = Math.max(tm[i], c0), v = D.montagna.valori[i];
      if (!v || c <= dopo) continue;
      const [, b] = tratto(D.montagna, c);
      dopo = b;
      const m0 = Math.max(vista.da, 50 * (c - 1)), m1 = Math.min(vista.a, 50 * Math.min(b, c1));
      T.rett(x(m0), cima + 3, Math.max(1.5, x(m1) - x(m0)), h - 6, 'montagna' + Math.min(3, Math.max(1, v)),
        'tratto di montagna di tipo ' + v + ' dal km ' + km(50 * (c - 1)) + ' al km ' + km(50 * b));
    }
    const classi = { segnale: 'tacca-segnale', cartello: 'tacca-cartello', tabella: 'tacca-tabella', rallentamento: 'codice', codice: 'codice' };
    // The ticks of each lane one path, a tick a pixel at most, each a step to a tenth of
    // a pixel from the bottom of the tick before.
    const ultimo = {}, tacche = {};
    for (let i = primoDa(vista.da); i < segni.length && segni[i].m <= vista.a; ++i) {
      const s = segni[i], px = x(s.m);
      if (ultimo[s.g] !== undefined && px - ultimo[s.g] < 1) continue;
      ultimo[s.g] = px;
      const X = Math.round(px * 10), t = tacche[s.g];
      if (t) { t.d += 'm' + (X - t.X) / 10 + ' ' + (4 - h) + 'v' + (h - 4); t.X = X; continue; }
      const r = CORSIE.findIndex(c => c[0] === s.g);
      tacche[s.g] = { d: 'M' + X / 10 + ' ' + (cima + r * h + 2) + 'v' + (h - 4), X };
    }
    for (const g in tacche) T.add('<path d="' + tacche[g].d + '" class="' + classi[g] + '"/>');
    ctx.pannelli.push({ nome: 'elementi', cima, basso });
    T.add('</g>');
    return basso;
  }

  function disegnaAsse(ctx, cima) {
    const T = ctx.tela, x = ctx.x;
    const l = { x0: 4, y0: cima, x1: larghezza - 4, y1: cima + 42 };
    T.add('<g id="asse-percorso" class="pannello-grafico"><rect class="limite" x="4" y="' + cima + '" width="' + (larghezza - 8) + '" height="42" style="fill:none;stroke:none"/>');
    const d = new Disposizione(l);
    const passo = passoTacche(vista.a - vista.da, 12), minore = passoTacche(vista.a - vista.da, 60);
    for (let m = Math.ceil(vista.da / minore) * minore; m <= vista.a + 1e-6; m += minore) T.linea(x(m), cima, x(m), cima + 3, 'tacca');
    for (let m = Math.ceil(vista.da / passo) * passo; m <= vista.a + 1e-6; m += passo) {
      T.linea(x(m), cima, x(m), cima + 6, 'tacca');
      T.fisso(d, x(m), cima + 18, km(m), 11, 'asse', 'middle');
    }
    T.fisso(d, (SINISTRA + ctx.destra) / 2, cima + 34, 'progressiva lungo il percorso (km)', 12, 'asse', 'middle');
    T.add('</g>');
    return cima + 42;
  }

  // ---- the view: zoom, pan, a window dragged out ----
  function imposta(da, a) {
    const totale = lunghezza;
    let w = Math.max(MINIMO, Math.min(a - da, totale));
    if (w > totale) w = totale;
    da = Math.max(0, Math.min(da, totale - w));
    vista.da = Math.round(da);
    vista.a = Math.round(da + w);
    ridisegna();
  }
  function metroDelPunto(px) {
    const destra = larghezza - DESTRA_MARGINE;
    return vista.da + (px - SINISTRA) / (destra - SINISTRA) * (vista.a - vista.da);
  }
  function puntoSvg(ev) {
    const r = svg.getBoundingClientRect();
    return [(ev.clientX - r.left) * larghezza / r.width, (ev.clientY - r.top) * larghezza / r.width];
  }
  function zoom(fattore, px) {
    const m = metroDelPunto(px === undefined ? (SINISTRA + larghezza - DESTRA_MARGINE) / 2 : px);
    imposta(m - (m - vista.da) * fattore, m + (vista.a - m) * fattore);
  }
  svg.addEventListener('wheel', ev => {
    ev.preventDefault();
    prendi();
    const [px] = puntoSvg(ev);
    zoom(Math.pow(1.0015, ev.deltaY * (ev.deltaMode === 1 ? 30 : 1)), px);
  }, { passive: false });

  let trascina = null;
  const tocchi = new Map();
  svg.addEventListener('pointerdown', ev => {
    prendi();
    const [px, py] = puntoSvg(ev);
    tocchi.set(ev.pointerId, px);
    svg.setPointerCapture(ev.pointerId);
    if (tocchi.size === 2) { trascina = { pizzico: [...tocchi.values()], da: vista.da, a: vista.a }; return; }
    const finestra = ev.shiftKey || (disegno && py >= disegno.asse);
    trascina = { x: px, da: vista.da, a: vista.a, finestra };
  });
  svg.addEventListener('pointermove', ev => {
    prendi();
    const [px, py] = puntoSvg(ev);
    if (tocchi.has(ev.pointerId)) tocchi.set(ev.pointerId, px);
    if (trascina && trascina.pizzico && tocchi.size === 2) {
      const [a0, b0] = trascina.pizzico, [a1, b1] = [...tocchi.values()];
      if (Math.abs(b1 - a1) > 5) {
        const s = (b0 - a0) / (b1 - a1), w = trascina.a - trascina.da;
        const m = trascina.da + ((a0 + b0) / 2 - SINISTRA) / (larghezza - DESTRA_MARGINE - SINISTRA) * w;
        imposta(m - (m - trascina.da) * s, m + (trascina.a - m) * s);
      }
      return;
    }
    if (trascina && !trascina.finestra && Math.abs(px - trascina.x) > 2) {
      const dm = (px - trascina.x) / (larghezza - DESTRA_MARGINE - SINISTRA) * (trascina.a - trascina.da);
      imposta(trascina.da - dm, trascina.a - dm);
      trascina.mosso = true;
    } else if (trascina && trascina.finestra) {
      mostraSelezione(trascina.x, px);
    }
    leggi(px, py);
  });
  function fineTrascina(ev) {
    tocchi.delete(ev.pointerId);
    if (!trascina) return;
    const [px] = puntoSvg(ev);
    if (trascina.finestra && Math.abs(px - trascina.x) > 4) {
      const a = metroDelPunto(Math.min(px, trascina.x)), b = metroDelPunto(Math.max(px, trascina.x));
      imposta(a, b);
    }
    trascina = null;
    const s = document.getElementById('selezione');
    if (s) s.remove();
  }
  svg.addEventListener('pointerup', fineTrascina);
  svg.addEventListener('pointercancel', fineTrascina);
  svg.addEventListener('pointerleave', () => { lettura.hidden = true; const c = document.getElementById('cursore'); if (c) c.remove(); });
  function mostraSelezione(x0, x1) {
    let s = document.getElementById('selezione');
    if (!s) { s = document.createElementNS('http://www.w3.org/2000/svg', 'rect'); s.id = 'selezione'; s.setAttribute('class', 'selezione'); svg.appendChild(s); }
    s.setAttribute('x', Math.min(x0, x1)); s.setAttribute('width', Math.abs(x1 - x0));
    s.setAttribute('y', disegno.cimaLungo); s.setAttribute('height', disegno.fondo - disegno.cimaLungo);
  }

  // ---- the readout under the pointer ----
  function descrizioneAlMetro(m, raggio) {
    const c = cellaDi(m);
    const righe = ['km ' + km(m)];
    const g = valore(D.pendenza, c), vigore = valore(D.vigore, c), limite = valore(D.limite, c);
    const curva = valore(D.curva, c), montagna = valore(D.montagna, c);
    righe.push('quota ' + quotaA(m).toFixed(2) + ' m, pendenza ' + (g > 0 ? '+' : '') + g + ' \u2030');
    const [a, b] = tratto(D.pendenza, c);
    righe.push('tratto di pendenza costante dal km ' + km(50 * (a - 1)) + ' al km ' + km(50 * b) + ' (' + (50 * (b - a + 1)) + ' m)');
    righe.push('velocit\u00e0 in vigore ' + vigore + ' km/h' + (vigore !== limite ? ' (limite della linea ' + limite + ' km/h)' : ''));
    righe.push('aderenza ' + valore(D.aderenza, c) + ' %');
    righe.push(curva ? 'curva ' + (curva > 0 ? 'a destra' : 'a sinistra') + ', raggio ' + Math.round(1000 / Math.abs(curva)) + ' m' : 'rettifilo');
    if (montagna) righe.push('tratto di montagna di tipo ' + montagna);
    for (const s of D.stazioni) if (m >= s.da && m <= s.a) righe.push('zona della stazione ' + s.n);
    let n = 0;
    for (let i = primoDa(m - raggio); i < segni.length && segni[i].m <= m + raggio; ++i) {
      if (++n > 8) { righe.push('\u2026'); break; }
      righe.push(descrizioneSegno(segni[i]));
    }
    for (const s of D.stazioni) if (Math.abs(s.m - m) <= raggio) righe.push(descriviStazione(s));
    return righe.join('\n');
  }
  function leggi(px, py) {
    if (!disegno || px < SINISTRA || px > disegno.destra) { lettura.hidden = true; return; }
    let m = null;
    if (py >= disegno.cimaLungo && py <= disegno.fondoGrafici) m = metroDelPunto(px);
    else if (py < disegno.cimaLungo && disegno.piano) {
      let best = 1e9;
      const P = disegno.piano;
      for (let i = 0; i < P.metri.length; ++i) {
        const dd = Math.hypot(P.punti[2 * i] - px, P.punti[2 * i + 1] - py);
        if (dd < best) { best = dd; m = P.metri[i]; }
      }
      if (best > 30) m = null;
    }
    let c = document.getElementById('cursore');
    if (m === null) { lettura.hidden = true; if (c) c.remove(); return; }
    m = Math.round(Math.min(Math.max(m, vista.da), vista.a));
    const raggio = Math.max(25, 4 * (vista.a - vista.da) / (disegno.destra - SINISTRA));
    lettura.textContent = descrizioneAlMetro(m, raggio);
    lettura.hidden = false;
    const r = svg.getBoundingClientRect(), k = r.width / larghezza;
    const sx = disegno.x(m);
    lettura.style.left = Math.min(sx * k + 14, r.width - 430) + 'px';
    lettura.style.top = (py * k + 14) + 'px';
    if (!c) { c = document.createElementNS('http://www.w3.org/2000/svg', 'g'); c.id = 'cursore'; svg.appendChild(c); }
    let s = '<line class="cursore" x1="' + sx + '" x2="' + sx + '" y1="' + disegno.cimaGrafici + '" y2="' + disegno.fondoGrafici + '"/>';
    if (disegno.piano) { const p = disegno.piano.proietta(m); s += '<circle class="punto-cursore" r="6" cx="' + p[0] + '" cy="' + p[1] + '"/>'; }
    c.innerHTML = s;
  }

  // ---- the station table ----
  function tabella() {
    const corpo = document.querySelector('#stazioni tbody');
    corpo.innerHTML = '';
    D.stazioni.forEach((s, i) => {
      const tr = document.createElement('tr');
      const c = cellaDi(s.m);
      for (const t of [km(s.m), s.n, orario(D.orari[i]), String(celle > 1 ? valore(D.vigore, c) : '')]) {
        const td = document.createElement('td'); td.textContent = t; tr.appendChild(td);
      }
      tr.addEventListener('click', () => imposta(s.m - 2500, s.m + 2500));
      corpo.appendChild(tr);
    });
  }

  document.getElementById('tutto').addEventListener('click', () => { prendi(); imposta(0, Infinity); });
  document.getElementById('piu').addEventListener('click', () => { prendi(); zoom(0.5); });
  document.getElementById('meno').addEventListener('click', () => { prendi(); zoom(2); });
  // The width is read once and on every resize: read in each redraw, it would make the
  // browser lay out the previous picture first.
  function misuraLarghezza() { larghezza = Math.max(700, svg.parentElement.clientWidth || 1200); }
  window.addEventListener('resize', () => { if (!prendi()) { misuraLarghezza(); ridisegna(); } });

  function titoli() {
    const t = D.linea + (D.treno ? ' \u2014 ' + D.treno : '');
    document.getElementById('titolo').textContent = t;
    document.title = t;
  }

  // New data (from the watch server): drawn in the same view.
  function nuoviDati(d) {
    // The first picture after a page that had none opens on the whole line.
    const primo = !D.piano.length && !D.stazioni.length && !D.segni.length;
    D = d;
    prepara();
    titoli();
    tabella();
    if (primo) imposta(0, Infinity);
    else imposta(vista.da, vista.a);
  }

  // ---- the watch server's rounds: new data redrawn in the same view, the findings listed ----
  function mostraEsito(s) {
    const stato = document.getElementById('stato'), grafico = document.getElementById('grafico');
    stato.hidden = !s.vecchio && !s.esito;
    stato.className = s.vecchio ? 'vecchio' : '';
    const mai = !D.piano.length && !D.stazioni.length && !D.segni.length;
    stato.textContent = (s.vecchio ? (mai ? 'Nessuna immagine: nessuna compilazione \u00e8 ancora riuscita. '
      : 'Immagine vecchia: \u00e8 quella dell\u2019ultima compilazione riuscita. ') : '') + (s.esito || '');
    grafico.classList.toggle('vecchio', !!s.vecchio);
    const lato = document.getElementById('segnalazioni'), elenco = document.getElementById('elenco-segnalazioni');
    const dettaglio = document.getElementById('dettaglio-segnalazione');
    lato.hidden = false;
    elenco.innerHTML = '';
    dettaglio.hidden = true;
    if (!s.segnalazioni.length) { const li = document.createElement('li'); li.textContent = 'nessun errore e nessun avviso'; elenco.appendChild(li); }
    for (const f of s.segnalazioni) {
      const li = document.createElement('li');
      li.className = f.gravita;
      li.textContent = f.file + (f.riga ? ':' + f.riga : '') + ': ' + f.gravita + ': ' + f.testo;
      li.addEventListener('click', () => {
        dettaglio.hidden = false;
        dettaglio.textContent = !f.riga ? f.file + ': ' + f.testo : f.file + ', riga ' + f.riga + ', colonna ' + f.colonna + ':\n' + f.linea + '\n' +
          ' '.repeat(Math.max(0, f.colonna - 1)) + '^';
      });
      elenco.appendChild(li);
    }
  }
  window.osserva = async function () {
    let versione = D.versione ? D.versione - 1 : 0;
    for (;;) {
      let s;
      try {
        const r = await fetch('/stato?dopo=' + versione, { cache: 'no-store' });
        s = await r.json();
      } catch (e) {
        mostraEsito({ vecchio: true, esito: 'scenario-watch non risponde: l\u2019immagine non si aggiorna', segnalazioni: [] });
        await new Promise(f => setTimeout(f, 1000));
        continue;
      }
      if (s.versione === versione) continue;
      const ricevuto = performance.timeOrigin + performance.now();
      const prima = D.versione;
      versione = s.versione;
      if (s.dati && s.versione !== prima) { s.dati.versione = s.versione; nuoviDati(s.dati); }
      mostraEsito(s);
      window.pagina.aggiornato = { versione: s.versione, vecchio: s.vecchio, ricevuto, t: performance.timeOrigin + performance.now() };
    }
  };

  // The script takes over the page: it reads the data and draws the opening view at the
  // page's width, the same picture where the page is as wide as the one written into it.
  // Any use of the page before then (a pointer, a key, a resize) takes over first.
  // Returns whether it took over now.
  // The view the page opens on: the stretch scenario-plot was given (to the line's end
  // where only its start was), else the whole line.
  function vistaIniziale() {
    if (D.vista) imposta(D.vista[0], D.vista[1] === null ? lunghezza : D.vista[1]);
    else imposta(0, Infinity);
  }
  let preso = false;
  function prendi() {
    if (preso) return false;
    preso = true;
    const t0 = performance.now();
    D = JSON.parse(document.getElementById('dati').textContent);
    svg.removeAttribute('style');  // the first picture's width
    // The width read before the page holds the table, when the browser lays out only
    // what it shows; the table after the picture, which the first screen shows.
    misuraLarghezza();
    prepara();
    titoli();
    vistaIniziale();
    tabella();
    window.pagina.presa = performance.now() - t0;
    if (window.OSSERVA && window.osserva) window.osserva();
    return true;
  }
  const preso1 = f => (...a) => { prendi(); return f(...a); };
  window.pagina = { vista: preso1((da, a) => imposta(da, a)), stato: preso1(() => ({ da: vista.da, a: vista.a, disegno })),
    descrizioneAlMetro: preso1(descrizioneAlMetro), nuoviDati: preso1(nuoviDati), prendi,
    // The opening view drawn at width w, as a window of that width would draw it.
    apertaA: preso1(w => { larghezza = w; vistaIniziale(); }),
    ultimoDisegno: 0, presa: null };
  // A page without a first picture (the watch's) is drawn at once; else the script takes
  // over in the task after the first frame painted once the page has loaded.
  if (!svg.firstChild) prendi();
  else if (document.readyState === 'complete') requestAnimationFrame(() => setTimeout(prendi, 0));
  else window.addEventListener('load', () => requestAnimationFrame(() => setTimeout(prendi, 0)));
})();
