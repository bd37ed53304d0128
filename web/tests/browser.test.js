// The web front end in Debian's Chromium, headless, driven by puppeteer-core:
// the walkthrough typed into the page, screenshots of the intro, a place and
// a conversation, axe-core on each; every state of a game on every kind of
// screen; a game kept across a reload and refused from another world; the
// music; and sites with a file missing or a crafted picture.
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
const crypto = require('node:crypto');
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

async function open(root, ready = 'body[data-ready="true"]', using = browser) {
  const server = await serve(root);
  const page = await using.newPage();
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
    await page.waitForSelector(ready);
  } catch (error) {
    await close();
    throw error;
  }
  return { page, problems, close };
}

// Runs the steps on the page of the site, and closes it whatever they do.
async function withPage(root, steps, ready = undefined, using = browser) {
  const opened = await open(root, ready, using);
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

// The page's style is in its HTML, so that its first page is drawn without
// waiting for another file; the page's Content-Security-Policy names it by
// its hash, and a style changed without its hash is not applied at all.
test('the style in the page is the one its policy allows, and it is applied', () => withPage(site, async (page) => {
  const html = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  const style = html.match(/<style>([^]*?)<\/style>/)[1];
  const hash = crypto.createHash('sha256').update(style).digest('base64');
  assert.ok(html.includes(`style-src 'sha256-${hash}'`), `the policy's hash of the style is not sha256-${hash}`);
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(29, 27, 24)');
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

// The lines from the name to Hanna's first page, and the states they lead to:
// the prompt the field is then labelled with.
const states = [
  { name: 'the intro', lines: [], asked: 'Eingabe:' },
  { name: 'the name', lines: [walkthrough[0]], asked: 'Eingabe:' },
  { name: 'a place', lines: ['n'], asked: 'Eingabe:' },
  { name: 'the question whom', lines: ['rede'], asked: 'Mit wem möchtest du reden?' },
  { name: 'a conversation page', lines: ['Hanna'], asked: 'Eingabe:' },
  { name: 'the end', lines: ['ende'], asked: 'Eingabe:' },
];
// Laptops, phones, a phone with its keyboard open (what is left above it),
// and 1366x768 at 200% zoom.
const screens = [
  { width: 1366, height: 768 }, { width: 1280, height: 720 }, { width: 390, height: 844 },
  { width: 360, height: 740 }, { width: 390, height: 450, name: 'keyboard open' },
  { width: 683, height: 384, deviceScaleFactor: 2, name: '200% zoom' },
];

const inView = (page, selector) => page.$eval(selector, (shown) => {
  const box = shown.getBoundingClientRect();
  const visible = window.visualViewport;
  return box.height > 0 && box.top >= -0.5 && box.bottom <= visible.height + 0.5 && box.left >= -0.5 &&
    box.right <= visible.width + 0.5;
});

// The start of the newest entry of the log (of a conversation, its first
// page): at the top of the log's view, or in view when the log ends with it.
const newTextFromItsStart = (page) => page.$eval('#log', (log) => {
  const entry = log.lastElementChild.querySelector('.page') || log.lastElementChild;
  const top = entry.getBoundingClientRect().top - log.getBoundingClientRect().top;
  return top >= -1 && top < log.clientHeight - 20;
});

function findNode(node, wanted) {
  if (wanted(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, wanted);
    if (found) return found;
  }
  return null;
}

for (const screen of screens) {
  const title = screen.name || `${screen.width}x${screen.height}`;
  test(`at ${title} every state shows the field and the new text from its start`, () => withPage(site, async (page, problems) => {
    await page.setViewport(screen);
    // The page fits itself to what is visible when the browser says it changed.
    await page.waitForFunction(() => getComputedStyle(document.documentElement)
      .getPropertyValue('--visible') === `${window.visualViewport.height}px`);
    for (const state of states) {
      for (const line of state.lines) await type(page, line);
      const where = `${state.name} at ${title}`;
      const over = state.name === 'the end';
      assert.ok(await inView(page, over ? '#again' : '#command'), `the field is out of view in ${where}`);
      assert.ok(await newTextFromItsStart(page), `the new text does not start in view in ${where}`);
      if (state.name === 'a conversation page') {
        assert.ok(await inView(page, '#log > .entry:last-child .page img'), `no portrait in view in ${where}`);
        assert.ok(await inView(page, '#next'), `no way to the next page in ${where}`);
      }
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `the page is ${overflow} px wider than the screen in ${where}`);
      const tree = await page.accessibility.snapshot();
      const field = findNode(tree, (node) => node.role === 'textbox');
      assert.equal(field && field.name, state.asked, `the field's name in ${where}`);
      if (over) assert.ok(findNode(tree, (node) => node.role === 'button' && node.name === 'Neues Spiel'));
      if (screen.width === 390 && screen.height === 844) await axe(page, where);
    }
    assert.deepEqual(problems, []);
  }));
}

test('a conversation is read a page at a time and stays whole in the log', () => withPage(site, async (page) => {
  for (const line of [walkthrough[0], 'n', 'rede']) await type(page, line);
  const before = await logText(page);
  await type(page, 'Hanna');
  const whole = await logText(page);
  assert.ok(whole.startsWith(before), 'the log changed what it held');
  const pages = await page.$$eval('#log > .entry:last-child .page', (all) => all.length);
  assert.ok(pages > 2, `${pages} pages`);
  const shown = () => page.$$eval('#log > .entry:last-child .page:not(.unread)', (all) => all.length);
  assert.equal(await shown(), 1);
  // Enter on the empty field, a tap on the log and the button each turn a page.
  await page.keyboard.press('Enter');
  assert.equal(await shown(), 2);
  await page.click('#log');
  assert.equal(await shown(), 3);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'command', 'a tap on the log keeps the field');
  await page.click('#next');
  assert.equal(await shown(), Math.min(4, pages));
  const top = () => page.$eval('#log', (log) => {
    const turned = log.lastElementChild.querySelectorAll('.page:not(.unread)');
    return turned[turned.length - 1].getBoundingClientRect().top - log.getBoundingClientRect().top;
  });
  assert.ok(Math.abs(await top()) < 2 || await page.$eval('#log', (l) => l.scrollTop + l.clientHeight >= l.scrollHeight - 1),
    'the page turned to is not at the top of the log');
  for (let turned = Math.min(4, pages); turned < pages; turned++) await page.keyboard.press('Enter');
  assert.equal(await page.$eval('#next', (button) => button.hidden), true);
  assert.equal(await logText(page), whole, 'turning the pages changed the log');
  // The whole conversation is in the accessibility tree from the start.
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const lastWords = whole.trimEnd().split('\n').at(-2);
  assert.ok(JSON.stringify(tree).includes(JSON.stringify(lastWords).slice(1, -1)), lastWords);
}));

test('Escape gives up after a confirmation, the arrow keys bring lines back, a way never answers whom', () => withPage(site, async (page) => {
  for (const line of [walkthrough[0], 'n', 'rede']) await type(page, line);
  assert.equal(await page.$eval('#exits-row', (row) => row.hidden), true, 'the ways beside the question whom');
  await type(page, 'Hanna');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.$eval('#command', (field) => field.value), 'Hanna');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.$eval('#command', (field) => field.value), 'rede');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.$eval('#command', (field) => field.value), '');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#confirm[open]');
  await page.click('#confirm-no');
  assert.equal(await page.$eval('#command', (field) => field.disabled), false, 'no was taken for yes');
  await page.keyboard.press('Escape');
  await page.waitForSelector('#confirm[open]');
  await page.click('#confirm-yes');
  await page.waitForFunction(() => document.getElementById('command').disabled);
  assert.ok((await logText(page)).endsWith('Eingabe: ende\n'), (await logText(page)).slice(-40));
}));

test('a reload goes on with the same game and log, and a new game starts over', () => withPage(site, async (page) => {
  for (const line of [walkthrough[0], 'n', 'rede']) await type(page, line);
  const before = await logText(page);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await logText(page), before);
  assert.equal(await page.$eval('#asked', (label) => label.textContent), 'Mit wem möchtest du reden?');
  await type(page, 'Niemand');
  assert.ok((await logText(page)).startsWith(before + 'Niemand\n'));
  await type(page, 'schau');
  assert.match((await logText(page)).slice(before.length), /Aktueller Ort: /);
  await page.click('details summary');
  await page.click('#restart');
  await page.waitForSelector('#confirm[open]');
  await Promise.all([page.waitForNavigation(), page.click('#confirm-yes')]);
  await page.waitForSelector('body[data-ready="true"]');
  assert.ok(!(await logText(page)).includes('Eingabe: s\n'), 'the old game is still there');
}));

// Back and Forward leave the page and come back to it: whether the browser
// kept the page as it was or loads it anew, the game goes on where it was.
const returns = [
  { name: 'the page kept whole', args: [], kept: true },
  { name: 'the page loaded anew', args: ['--disable-back-forward-cache'], kept: false },
];
for (const how of returns) {
  test(`Back and Forward to another page of the site go on with the same game and log (${how.name})`, async () => {
    const dir = copySite((d) => fs.writeFileSync(path.join(d, 'anderswo.html'),
      '<!doctype html><html lang="de"><title>Anderswo</title><p id="elsewhere">Anderswo</p></html>'));
    const using = how.args.length === 0 ? browser : await puppeteer.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--headless=new', ...how.args],
    });
    try {
      await withPage(dir, async (page, problems) => {
        const game = page.url();
        // Sends the line and leaves in the same task, before the page has
        // drawn its answer: what it shows then must be what comes back.
        const sendAndLeave = async (line) => {
          const shown = await page.evaluate((typed) => {
            document.getElementById('command').value = typed;
            document.getElementById('prompt').requestSubmit();
            window.left = true;
            location.href = 'anderswo.html';
            return document.getElementById('log').textContent;
          }, line);
          await page.waitForFunction(() => document.getElementById('elsewhere'));
          return shown;
        };
        const back = async (log) => {
          await page.evaluate(() => history.back());
          await page.waitForFunction((want) => document.body.dataset.ready === 'true' &&
            document.getElementById('log').textContent === want, {}, log);
          assert.equal(page.url(), game);
          assert.equal(await page.evaluate(() => window.left === true), how.kept, 'how the page came back');
        };
        for (const line of [walkthrough[0], 'n']) await type(page, line);
        const picture = await page.$eval('#picture', (shown) => shown.src);
        const before = await sendAndLeave('rede');
        assert.ok(before.endsWith('Eingabe: rede\nMit wem möchtest du reden? '), before.slice(-40));
        await back(before);
        assert.equal(await page.$eval('#asked', (label) => label.textContent), 'Mit wem möchtest du reden?');
        assert.equal(await page.$eval('#picture', (shown) => shown.src), picture);
        await type(page, 'Hanna');
        const talked = await logText(page);
        assert.ok(talked.startsWith(before + 'Hanna\n\nHanna:\n'), talked.slice(before.length, before.length + 40));
        // Forward to the other page, and back once more.
        await page.evaluate(() => history.forward());
        await page.waitForFunction(() => document.getElementById('elsewhere'));
        await back(talked);
        await type(page, 'schau');
        assert.match((await logText(page)).slice(talked.length), /^schau\n\nAktueller Ort: /);
        assert.deepEqual(problems, []);
      }, undefined, using);
    } finally {
      if (using !== browser) await using.close();
    }
  });
}

test('a saved game of another world is refused with a word, and the game goes on', () => withPage(site, async (page) => {
  await type(page, walkthrough[0]);
  const before = await logText(page);
  const other = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'abenteuer-saved-')), 'spielstand.json');
  fs.writeFileSync(other, JSON.stringify({
    form: 'Abenteuer-Seite 1', over: false,
    game: 'abenteuer-spielstand-1|befehl|Ida|Sternwarte|',
    answers: [{ text: 'Aktueller Ort: Sternwarte\nEingabe: ', pictures: [], echo: false }],
  }));
  await (await page.$('#load')).uploadFile(other);
  await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
  assert.match(await page.$eval('#notice', (n) => n.textContent), /Ort "Sternwarte"/);
  assert.equal(await logText(page), before);
  // Kept in the browser by another version of the world: told, and a new game.
  await page.evaluate(() => {
    const key = 'abenteuer:' + new URL('.', location.href).pathname;
    localStorage.setItem(key + '#0', JSON.stringify({ text: 'Eingabe: ', pictures: [], echo: false }));
    localStorage.setItem(key, JSON.stringify({ game: 'abenteuer-spielstand-1|befehl|Ida|Sternwarte|', over: false, answers: 1 }));
  });
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.match(await page.$eval('#notice', (n) => n.textContent), /Ort "Sternwarte"/);
  assert.ok((await logText(page)).startsWith(transcript.slice(0, 200)), 'no new game after the refusal');
}));

test('the music stays silent until its button is pressed', () => withPage(site, async (page) => {
  const asked = [];
  page.on('request', (request) => { if (request.url().includes('/sound/')) asked.push(request.url()); });
  await type(page, walkthrough[0]);
  await page.click('#log');
  await page.click('#exits button');
  // No player is made, and nothing of the music asked for, before the press.
  assert.equal(await page.$$eval('audio', (players) => players.length), 0);
  assert.deepEqual(asked, []);
  await page.click('#music');
  await page.waitForFunction(() => !document.getElementById('tune').paused);
  assert.equal(await page.$eval('#music', (b) => b.getAttribute('aria-pressed')), 'true');
  await page.click('#music');
  assert.equal(await page.$eval('#tune', (tune) => tune.paused), true);
}));

test('a file of the site that fails to load is named on the page', async () => {
  for (const file of ['abenteuer.wasm', 'abenteuer.js', 'world/data/level.dat']) {
    const dir = copySite((d) => fs.rmSync(path.join(d, file)));
    await withPage(dir, async (page) => {
      await page.waitForFunction(() => document.getElementById('notice').textContent !== '');
      assert.ok((await page.$eval('#notice', (n) => n.textContent)).includes(file), file);
      // Without the game nothing can be typed; without a data file the game
      // says what it says without one.
      if (!file.startsWith('world/')) assert.equal(await page.$eval('#command', (field) => field.disabled), true, file);
    }, 'body');
  }
});

test('when the browser keeps nothing, play goes on and the page says so', () => withPage(site, async (page) => {
  await page.evaluate(() => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  });
  await type(page, walkthrough[0]);
  // The game is kept after the answer is drawn: wait for that attempt's word.
  await page.waitForFunction(() => /nicht gespeichert/.test(document.querySelector('#notice').textContent));
  const before = (await logText(page)).length;
  await type(page, 'schau');
  assert.match((await logText(page)).slice(before), /Aktueller Ort: /);
}));
