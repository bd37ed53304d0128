// A picture's name reaches the browser as the bytes the game opens: a world
// whose place picture has a Latin-1 name with "#", "?" and "%" in it,
// released with abenteuer-web and served as any static host serves it,
// shows that picture.
//
//   node names.test.js ABENTEUER_CHECK ABENTEUER_WEB
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, after, before } = require('node:test');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const [check, web] = process.argv.slice(2);

// The name in the world's bytes: "möwe" in Latin-1, then what a web
// address would read as a fragment, a query and an escape.
const latin1Name = Buffer.from('gfx/orte/m\xf6we#1?%2e%2e.bmp', 'latin1');

function releasedWorld() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'abenteuer-names-'));
  const world = path.join(dir, 'w');
  execFileSync(check, ['--new', world], { stdio: 'ignore' });
  fs.renameSync(path.join(world, 'gfx/orte/anleger.bmp'),
    Buffer.concat([Buffer.from(world + '/'), latin1Name]));
  const level = path.join(world, 'data/level.dat');
  const bytes = fs.readFileSync(level).toString('latin1')
    .replace('gfx/orte/anleger.bmp', latin1Name.toString('latin1'));
  fs.writeFileSync(level, Buffer.from(bytes, 'latin1'));
  execFileSync(web, [world, path.join(dir, 'site')], { stdio: 'ignore' });
  return path.join(dir, 'site');
}

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless=new', '--disable-background-networking'],
  });
});
after(async () => { await browser.close(); });

test('a picture with a Latin-1 name, "#", "?" and "%" shows', async () => {
  const server = await serve(releasedWorld());
  const page = await browser.newPage();
  const missing = [];
  page.on('response', (response) => { if (!response.ok()) missing.push(response.url()); });
  try {
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-ready="true"]');
    await page.type('#command', 'Ida');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => {
      const picture = document.getElementById('picture');
      return picture.getAttribute('src') && picture.complete;
    });
    const shown = await page.$eval('#picture', (p) => ({ src: p.src, width: p.naturalWidth }));
    assert.ok(shown.width > 0, `no picture from ${shown.src}; not found: ${missing.join(' ')}`);
    assert.match(decodeURIComponent(new URL(shown.src).pathname), /\/world\/gfx\/orte\/möwe#1\?%2e%2e\.png$/);
  } finally {
    await page.close();
    server.close();
  }
});
