// The web front end in Debian's Chromium, headless, driven by puppeteer-core:
// the walkthrough typed into the page, screenshots of the intro, a place and
// a conversation, axe-core on each, and worlds with a data file missing or a
// crafted picture.
//
//   node browser.test.js SITE_DIR SOURCE_DIR SCREENSHOT_DIR
//
// The log's text is what the text front end prints for the same lines: the
// page adds nothing inside the log, so its whole text is compared.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test, after, before } = require('node:test');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve.js');

const [site, source, shots] = process.argv.slice(2);
fs.mkdirSync(shots, { recursive: true });
const walkthrough = fs.readFileSync(path.join(source, 'tests/walkthrough/walkthrough.txt'), 'utf8')
  .split('\n').slice(0, -1);
const transcript = fs.readFileSync(path.join(source, 'tests/walkthrough/transcript.txt'), 'utf8');
const axeSource = require.resolve('axe-core/axe.min.js');

// A copy of the site that a test may change.
function copySite(change) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'abenteuer-site-'));
  fs.cpSync(site, dir, { recursive: true });
  change(dir);
  return dir;
}

let browser;
before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--headless=new'],
  });
});
after(async () => { await browser.close(); });

async function open(root) {
  const server = await serve(root);
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  // A picture's load that the next place's picture cancels is no problem.
  page.on('requestfailed', (request) => {
    const why = request.failure() ? request.failure().errorText : '';
    if (why !== 'net::ERR_ABORTED') problems.push(`failed: ${request.url()} ${why}`);
  });
  page.on('request', (request) => {
    if (!request.url().startsWith(`http://127.0.0.1:${server.address().port}/`)) {
      problems.push('another host: ' + request.url());
    }
  });
  await page.setViewport({ width: 900, height: 1000 });
  const close = async () => {
    await page.close();
    server.close();
  };
  try {
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector('body[data-ready="true"]');
  } catch (error) {
    await close();
    throw error;
  }
  return { page, problems, close };
}

// Runs the steps on the page of the site, and closes it whatever they do.
async function withPage(root, steps) {
  const opened = await open(root);
  try {
    await steps(opened.page, opened.problems);
  } finally {
    await opened.close();
  }
}

const logText = (page) => page.$eval('#log', (log) => log.textContent);

async function type(page, line) {
  await page.type('#command', line);
  await page.keyboard.press('Enter');
  const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
  const over = await page.$eval('#command', (field) => field.disabled);
  if (!over) assert.equal(focused, 'command', `the focus left the field after "${line}"`);
}

async function axe(page, state) {
  await page.setBypassCSP(true);
  const found = await page.evaluate(async (code) => {
    if (!window.axe) (0, eval)(code);
    const result = await window.axe.run(document);
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
  }, fs.readFileSync(axeSource, 'utf8'));
  assert.deepEqual(found, [], `accessibility violations in ${state}`);
}

test('the walkthrough typed into the page prints the transcript', () => withPage(site, async (page, problems) => {
  await page.screenshot({ path: path.join(shots, 'web-intro.png') });
  await axe(page, 'the intro');
  let conversationSeen = false;
  for (const [i, line] of walkthrough.entries()) {
    await type(page, line);
    if (i === 0) {
      await page.screenshot({ path: path.join(shots, 'web-location.png') });
      await axe(page, 'a place');
    }
    // The first line that opens a conversation: its answer holds portraits.
    if (!conversationSeen && await page.$('#log > span:last-child img')) {
      conversationSeen = true;
      await page.screenshot({ path: path.join(shots, 'web-conversation.png') });
      await axe(page, 'a conversation');
    }
  }
  const got = (await logText(page)).split('\n');
  const want = transcript.split('\n');
  for (let i = 0; i < Math.max(got.length, want.length); i++) {
    assert.equal(got[i], want[i], `line ${i + 1} of the log`);
  }
  assert.deepEqual(problems, []);
}));

test('at a phone\'s width nothing runs off the side', () => withPage(site, async (page) => {
  await page.setViewport({ width: 360, height: 740 });
  await type(page, walkthrough[0]);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, `the page is ${overflow} px wider than the screen`);
  await page.screenshot({ path: path.join(shots, 'web-phone.png') });
}));

test('a missing data file is told as the text game tells it', async () => {
  const dir = copySite((d) => fs.rmSync(path.join(d, 'world/data/npc.dat')));
  await withPage(dir, async (page) => {
    assert.match(await logText(page), /Konnte NPCdatei nicht finden!!!/);
    assert.equal(await page.$eval('#command', (field) => field.disabled), true);
    assert.match(await page.$eval('#state', (s) => s.textContent), /zu Ende/);
  });
});

test('a crafted picture leaves the text and no broken image', async () => {
  const dir = copySite((d) => {
    for (const file of fs.readdirSync(path.join(d, 'world/gfx'), { recursive: true })) {
      const full = path.join(d, 'world/gfx', file);
      if (fs.statSync(full).isFile()) fs.writeFileSync(full, Buffer.from('BM\xff\xff\xff\xff', 'latin1'));
    }
  });
  await withPage(dir, async (page) => {
    await type(page, walkthrough[0]);
    await page.waitForFunction(() => document.getElementById('picture').hidden);
    assert.match(await logText(page), /Aktueller Ort: /);
  });
});

test('the buttons of the ways and the people type what a player would type', () => withPage(site, async (page, problems) => {
  const words = { Norden: 'nord', Osten: 'ost', 'Süden': 'sued', Westen: 'west', Hoch: 'hoch', Runter: 'runter' };
  const newText = async (step) => {
    const before = (await logText(page)).length;
    await step();
    return (await logText(page)).slice(before);
  };
  const focused = () => page.evaluate(() => document.activeElement.id);
  assert.equal(await page.$eval('#ways', (nav) => nav.hidden), true, 'ways before the name');
  await type(page, walkthrough[0]);
  // Out of the start by its first way, on until somebody is there.
  for (let steps = 0; !(await page.$('#people button')); steps++) {
    assert.ok(steps < 20, 'no person met');
    const way = await page.$('#exits button');
    assert.ok(way, 'a place without a way out as a button');
    const label = await way.evaluate((b) => b.textContent);
    const text = await newText(() => way.click());
    assert.ok(text.startsWith(`${words[label]}\nIn diese`) || text.startsWith(`${words[label]}\n\nAktueller Ort: `),
      `"${label}" typed: ${text.slice(0, 60)}`);
    assert.equal(await focused(), 'command');
  }
  const person = await page.$('#people button');
  const name = await person.evaluate((b) => b.textContent);
  const talk = await newText(() => person.click());
  assert.ok(talk.startsWith(`rede\nMit wem möchtest du reden? ${name}\n\n${name}:\n`), talk.slice(0, 80));
  // After "rede" typed, the person's button types just the name.
  await type(page, 'rede');
  const named = await newText(() => page.click('#people button'));
  assert.ok(named.startsWith(`${name}\n\n${name}:\n`), named.slice(0, 80));
  await type(page, 'ende');
  assert.equal(await page.$eval('#ways', (nav) => nav.hidden), true, 'ways after the end');
  assert.deepEqual(problems, []);
}));
