// Times the web front end in Debian's Chromium, headless, on a local static
// server, with performance.now() in the page. Medians of five fresh pages:
//   - from the navigation to the first page of the intro drawn, in a
//     window whose own interface has loaded, as a visitor's has, and in one
//     just opened;
//   - from Enter to the new place drawn after the first line of the
//     walkthrough that leads to another place: its text in the log, and its
//     picture;
//   - the same for the walkthrough's last line, after every line before it
//     (the move into the place that ends the story), and for a move after
//     2,000 moves more;
//   - the bytes the whole walkthrough brought over the network, the page's
//     own files included;
//   - the first intro page drawn on a link of 1.5 Mbit/s with 150 ms of
//     latency, nothing cached;
//   - and, to compare the first with, a page of one line, the browser's own
//     cost of a fresh visitor's first paint on this machine, the same two
//     ways.
// A place's text and picture count as drawn in the frame that draws the
// text when the page has the picture loaded by then, else in the frame
// after its load (or when the browser reports its paint); the browser's
// reports (element timing) tell besides when that frame was on screen.
//
//   node bench.js SITE_DIR SOURCE_DIR
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const [site, source] = process.argv.slice(2);
const walkthrough = fs.readFileSync(path.join(source, 'tests/walkthrough/walkthrough.txt'), 'utf8')
  .split('\n').slice(0, -1);
const runs = 5;
// Whether the site's HTML shows the intro's first page at the first paint,
// or the game draws it when it runs.
const pageInHtml = fs.readFileSync(path.join(site, 'index.html'), 'utf8').includes('first-page');
const firstIntro = pageInHtml ? 'paint' : 'first';

// Installed before the page's own scripts: marks the frame after the log
// first gets text, the frame after each Enter's entry in the log (and which
// picture, loaded, that frame holds), the frame after each place's picture
// loads, and when the browser reports the entry and the picture on screen.
function watch() {
  // Each run is a new game, not the last one kept in the browser.
  localStorage.clear();
  window.marks = { enter: 0, text: 0, withText: '', picture: 0, painted: 0, shown: 0, first: 0, paint: 0 };
  const frame = (name) => requestAnimationFrame(() => { window.marks[name] = performance.now(); });
  // The frame that draws an Enter's entry, and the picture it draws: one
  // whose pixels the page has at that frame.
  const textFrame = () => requestAnimationFrame(() => {
    window.marks.text = performance.now();
    const picture = document.getElementById('picture');
    const loaded = picture && !picture.hidden && picture.complete && picture.naturalWidth > 0;
    window.marks.withText = loaded ? picture.src : '';
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      window.marks.enter = performance.now();
      window.marks.text = window.marks.picture = window.marks.painted = window.marks.shown = 0;
      window.marks.withText = '';
      window.marks.entry = null;
    }
  }, true);
  // When the browser reports the place's picture, and an entry's text, on
  // screen (the frame presented).
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      // Only the reports of the entry and picture of the last Enter: an
      // earlier one's may come late.
      const at = entry.renderTime || entry.loadTime;
      const { marks } = window;
      if (!marks.enter) continue;
      const picture = entry.element === document.getElementById('picture');
      if (entry.identifier === 'place' && picture && !marks.painted) marks.painted = at;
      if (entry.identifier === 'entry' && entry.element === marks.entry && !marks.shown) marks.shown = at;
    }
  }).observe({ type: 'element', buffered: true });
  // The first paint: the intro's first page, where the site's HTML holds it.
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'first-contentful-paint') window.marks.paint = entry.startTime;
    }
  }).observe({ type: 'paint', buffered: true });
  document.addEventListener('DOMContentLoaded', () => {
    const log = document.getElementById('log');
    if (!log) return;
    new MutationObserver((records) => {
      // Each new entry's paint is reported, as the picture's is.
      for (const record of records) {
        for (const added of record.addedNodes) {
          if (added.classList && added.classList.contains('entry')) {
            added.setAttribute('elementtiming', 'entry');
            if (window.marks.enter && !window.marks.entry) window.marks.entry = added;
          }
        }
      }
      if (!window.marks.first) frame('first');
      if (window.marks.enter && !window.marks.text) textFrame();
    }).observe(log, { childList: true });
    // A picture that cannot be shown is done with too: the page hides it.
    // (The page may put a picture it fetched before in the picture's
    // place: that one loads no more, and only its paint tells.)
    for (const done of ['load', 'error']) {
      document.addEventListener(done, (event) => {
        if (event.target.id === 'picture' && window.marks.enter) frame('picture');
      }, true);
    }
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Types the line; when it led to another place, the times its text and
// its picture took to be drawn: the frame that draws each, and when that
// frame was on screen.
async function timeLine(page, line) {
  const before = await page.$eval('#picture', (picture) => picture.src);
  await page.type('#command', line);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.marks.text);
  const moved = await page.$eval('#picture', (picture, was) => picture.src !== was, before);
  if (!moved) return null;
  await page.waitForFunction(() => window.marks.picture || window.marks.painted);
  // The paints' reports come a little after the paints, when they come.
  await page.waitForFunction(() => window.marks.painted && window.marks.shown, { timeout: 2000 }).catch(() => {});
  return page.evaluate(() => {
    const { enter, text, withText, picture, painted, shown } = window.marks;
    const now = document.getElementById('picture').src;
    return {
      text: text - enter,
      // The picture in the frame that draws the text, when that frame holds
      // it loaded; else the frame after its load, or its reported paint.
      picture: (withText === now ? text : picture || painted) - enter,
      textShown: shown ? shown - enter : NaN,
      pictureShown: painted ? painted - enter : NaN,
    };
  });
}

// Moves back and forth between the first place and its northern neighbour,
// as fast as the page takes the lines.
async function manyMoves(page, count) {
  await page.evaluate((moves) => {
    const field = document.getElementById('command');
    const form = document.getElementById('prompt');
    for (let i = 0; i < moves; i++) {
      field.value = i % 2 ? 'sued' : 'nord';
      form.requestSubmit();
    }
  }, count);
}

// A visitor's browser has its window open before the visit. Headless
// Chromium opens a window for each new visitor, and the window's own
// interface (pages of the browser's, such as its address bar's pop-up)
// loads in a process of its own meanwhile, taking the processor from the
// page on a small machine. Waits until those pages have loaded.
async function windowSettled(browser) {
  const client = await browser.target().createCDPSession();
  const { targetInfos } = await client.send('Target.getTargets', { filter: [{ type: 'browser_ui' }] });
  for (const target of targetInfos) {
    const { sessionId } = await client.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
    const ui = client.connection().session(sessionId);
    const loaded = async () => (await ui.send('Runtime.evaluate', { expression: 'document.readyState' })).result.value === 'complete';
    while (!await loaded()) await new Promise((soon) => setTimeout(soon, 10));
    await client.send('Target.detachFromTarget', { sessionId }).catch(() => {});
  }
  await client.detach();
}

// A fresh visitor (an empty cache) and its page, in a window settled or
// just opened.
async function visitor(browser, settled = true) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (settled) await windowSettled(browser);
  await page.evaluateOnNewDocument(watch);
  return { context, page };
}

// The first paint of a fresh visitor's page: the mark given, for the game
// its first intro page.
async function firstPaint(browser, url, mark, settled) {
  const { context, page } = await visitor(browser, settled);
  await page.goto(url);
  await page.waitForFunction((name) => window.marks[name], {}, mark);
  const first = await page.evaluate((name) => window.marks[name], mark);
  await context.close();
  return first;
}

async function once(browser, url) {
  // A visitor of its own: an empty cache, so that the bytes are a first
  // visit's.
  const { context, page } = await visitor(browser);
  const client = await page.createCDPSession();
  await client.send('Network.enable');
  let bytes = 0;
  client.on('Network.loadingFinished', (event) => { bytes += event.encodedDataLength; });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  const moves = [];
  for (const [i, line] of walkthrough.entries()) {
    const time = await timeLine(page, line);
    if (time) moves.push({ line: i + 1, ...time });
  }
  const walked = bytes;
  await context.close();
  // The first move from a place to its neighbour, after the name's; and the
  // walkthrough's last line, the move into the place that ends the story.
  const late = moves.find((move) => move.line === walkthrough.length);
  if (!late) throw new Error(`the walkthrough's last line (${walkthrough.at(-1)}) led to no other place`);
  return { early: moves[1], late, bytes: walked };
}

// A move after 2,000 moves from the start.
async function afterMany(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watch);
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  await page.type('#command', walkthrough[0]);
  await page.keyboard.press('Enter');
  await manyMoves(page, 2000);
  const time = await timeLine(page, 'nord');
  const moved = await page.$$eval('#log > .entry', (entries) => entries.length);
  await page.close();
  if (!time || moved < 2002) throw new Error(`the moves did not happen (${moved} entries)`);
  return time;
}

// The first intro page on a slow link, nothing cached.
async function slowFirst(browser, url) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  await page.emulateNetworkConditions({ download: 1.5e6 / 8, upload: 1.5e6 / 8, latency: 150 });
  await page.evaluateOnNewDocument(watch);
  await page.goto(url);
  await page.waitForFunction((mark) => window.marks[mark], { timeout: 60000 }, firstIntro);
  const first = await page.evaluate((mark) => window.marks[mark], firstIntro);
  await page.close();
  return first;
}

(async () => {
  const server = await serve(path.resolve(site));
  const oneLine = fs.mkdtempSync(path.join(os.tmpdir(), 'eine-zeile-'));
  fs.writeFileSync(path.join(oneLine, 'index.html'),
    '<!DOCTYPE html><title>Eine Zeile</title><p>Im Herbst des Jahres 1787</p>\n');
  const bareServer = await serve(oneLine);
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless=new'],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const all = [];
  const many = [];
  const slow = [];
  // First paints: the game's page and the page of one line, each in a
  // settled window and in one just opened, taken in turn.
  const first = { game: [], gameOpened: [], bare: [], bareOpened: [] };
  try {
    await once(browser, url);  // warms the browser's caches of the process
    for (let i = 0; i < runs; i++) all.push(await once(browser, url));
    for (let i = 0; i < runs; i++) many.push(await afterMany(browser, url));
    for (let i = 0; i < runs; i++) slow.push(await slowFirst(browser, url));
    const bareUrl = `http://127.0.0.1:${bareServer.address().port}/`;
    for (let i = 0; i < runs; i++) {
      first.game.push(await firstPaint(browser, url, firstIntro, true));
      first.gameOpened.push(await firstPaint(browser, url, firstIntro, false));
      first.bare.push(await firstPaint(browser, bareUrl, 'paint', true));
      first.bareOpened.push(await firstPaint(browser, bareUrl, 'paint', false));
    }
  } finally {
    await browser.close();
    server.close();
    bareServer.close();
    fs.rmSync(oneLine, { recursive: true });
  }
  const row = (name, values, target, unit = 'ms', digits = 1) =>
    console.log(`${name.padEnd(62)} ${median(values).toFixed(digits).padStart(8)} ${unit}` +
      `  (runs: ${values.map((v) => v.toFixed(digits)).join(', ')})` + (target ? `  target ${target} ${unit}` : ''));
  console.log(`Medians of ${runs} fresh pages in headless Chromium, localhost:`);
  const how = pageInHtml ? 'in the HTML, first paint' : 'drawn by the game';
  row(`navigation to the first intro page (${how})`, first.game, 150);
  row('  the same in a window just opened, its interface loading', first.gameOpened);
  // A move's rows: the frame that draws the text and the picture, and, on
  // the clock of the paint reports, when that frame was on screen.
  const moveRows = (which, times) => {
    row(`Enter to the new place's text drawn, ${which}`, times.map((t) => t.text), 16);
    row(`Enter to the new place's picture drawn, ${which}`, times.map((t) => t.picture), 16);
    row('  the frame on screen, its text', times.map((t) => t.textShown).filter(Number.isFinite));
    row('  the frame on screen, its picture', times.map((t) => t.pictureShown).filter(Number.isFinite));
  };
  const { early, late } = all[0];
  moveRows(`line ${early.line}`, all.map((r) => r.early));
  moveRows(`line ${late.line} of ${walkthrough.length}`, all.map((r) => r.late));
  moveRows('after 2,000 moves', many);
  row('bytes transferred for the whole walkthrough', all.map((r) => r.bytes / 1e6), 6, 'MB', 2);
  row('first intro page at 1.5 Mbit/s and 150 ms latency', slow, 1500);
  console.log('For comparison, the same browser on its own:');
  row('navigation to a page of one line, first paint', first.bare);
  row('  the same in a window just opened, its interface loading', first.bareOpened);
})();
