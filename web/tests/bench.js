// Times the web front end in Debian's Chromium, headless, on a local static
// server, with performance.now() in the page. Medians of five fresh pages:
//   - from the navigation to the first page of the intro drawn;
//   - from Enter to the new place drawn after the first line of the
//     walkthrough that leads to another place: its text in the log, and its
//     picture;
//   - the same for the walkthrough's last such line, after every line before
//     it (each Enter plays the lines typed so far again).
//
//   node bench.js SITE_DIR SOURCE_DIR
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const [site, source] = process.argv.slice(2);
const walkthrough = fs.readFileSync(path.join(source, 'tests/walkthrough/walkthrough.txt'), 'utf8')
  .split('\n').slice(0, -1);
const runs = 5;

// Installed before the page's own scripts: marks the frame after the log
// first gets text, the frame after each Enter's entry in the log, and the
// frame after each place's picture loads.
function watch() {
  window.marks = { enter: 0, text: 0, picture: 0, first: 0 };
  const frame = (name) => requestAnimationFrame(() => { window.marks[name] = performance.now(); });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      window.marks.enter = performance.now();
      window.marks.text = window.marks.picture = 0;
    }
  }, true);
  document.addEventListener('DOMContentLoaded', () => {
    const log = document.getElementById('log');
    new MutationObserver(() => {
      if (!window.marks.first) frame('first');
      if (window.marks.enter && !window.marks.text) frame('text');
    }).observe(log, { childList: true });
    // A picture that cannot be shown is done with too: the page hides it.
    for (const done of ['load', 'error']) {
      document.getElementById('picture').addEventListener(done, () => {
        if (window.marks.enter) frame('picture');
      });
    }
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Types the line; when it led to another place, the times its text and
// its picture took to be drawn.
async function timeLine(page, line) {
  const before = await page.$eval('#picture', (picture) => picture.src);
  await page.type('#command', line);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.marks.text);
  const moved = await page.$eval('#picture', (picture, was) => picture.src !== was, before);
  if (!moved) return null;
  await page.waitForFunction(() => window.marks.picture);
  return page.evaluate(() => ({
    text: window.marks.text - window.marks.enter,
    picture: window.marks.picture - window.marks.enter,
  }));
}

async function once(browser, url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watch);
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  await page.waitForFunction(() => window.marks.first);
  const first = await page.evaluate(() => window.marks.first);
  const moves = [];
  for (const [i, line] of walkthrough.entries()) {
    const time = await timeLine(page, line);
    if (time) moves.push({ line: i + 1, ...time });
  }
  await page.close();
  return { first, early: moves[0], late: moves[moves.length - 1] };
}

(async () => {
  const server = await serve(path.resolve(site));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless=new'],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const all = [];
  try {
    await once(browser, url);  // warms the browser's caches of the process
    for (let i = 0; i < runs; i++) all.push(await once(browser, url));
  } finally {
    await browser.close();
    server.close();
  }
  const row = (name, values, target) =>
    console.log(`${name.padEnd(58)} ${median(values).toFixed(1).padStart(7)} ms` +
      `  (runs: ${values.map((v) => v.toFixed(1)).join(', ')})${target ? `  target ${target} ms` : ''}`);
  console.log(`Medians of ${runs} fresh pages in headless Chromium, localhost:`);
  row('navigation to the first intro page drawn', all.map((r) => r.first), 300);
  const { early, late } = all[0];
  row(`Enter to the new place's text drawn, line ${early.line}`, all.map((r) => r.early.text), 16);
  row(`Enter to the new place's picture drawn, line ${early.line}`, all.map((r) => r.early.picture), 16);
  row(`Enter to the new place's text drawn, line ${late.line} of ${walkthrough.length}`,
    all.map((r) => r.late.text), 16);
  row(`Enter to the new place's picture drawn, line ${late.line}`, all.map((r) => r.late.picture), 16);
})();
