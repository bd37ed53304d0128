// The page's side of the game. It has the game (abenteuer.js: the rules and
// the text game in WebAssembly) play each line typed, going on from where
// the line before left it, and shows what is new: the lines in the log, the
// place's picture above it, a conversation a page at a time with its
// speaker's portrait. After every line the game and the log are kept in the
// browser's storage under the page's address, so that a reload or a new
// visit goes on there. Nothing goes to another host.
'use strict';

(async () => {
  const $ = (id) => document.getElementById(id);
  const log = $('log');
  const news = $('news');
  const form = $('prompt');
  const field = $('command');
  const asked = $('asked');
  const sendButton = $('send');
  const next = $('next');
  let picture = $('picture');
  const state = $('state');
  const notice = $('notice');
  const music = $('music');
  const ways = $('ways');
  const exits = $('exits');
  const people = $('people');
  const confirmBox = $('confirm');

  // The game writes UTF-8, having read the world's bytes as the game's
  // fonts draw them, and reads typed lines in UTF-8. The paths of the
  // world's pictures and the game's own refusals are the world's bytes.
  const decoder = new TextDecoder('utf-8');
  const worldDecoder = new TextDecoder('windows-1252');
  const encoder = new TextEncoder();

  const problem = (text) => { notice.textContent = text; };
  const unloaded = (file) => {
    problem(`Die Datei \u201e${file}\u201c konnte nicht geladen werden. Bitte die Seite neu laden.`);
  };

  // The files of the world the game reads; a missing one is reported as the
  // game reports it, and named.
  const dataFiles = ['data/intro.ini', 'data/level.dat', 'data/npc.dat'];
  const fetched = async (url) => {
    const response = await fetch(url).catch(() => null);
    return response && response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  };
  // Nothing is fetched or run before the intro's first page, which is in
  // the HTML, has been drawn: on a small machine the first frame would
  // share the processor with the game's code. A page out of sight draws
  // nothing, and starts at once.
  const drawn = () => new Promise((done) => requestAnimationFrame(done));
  if (!document.hidden) {
    await drawn();
    await drawn();
  }
  // The world's files and the game's code are on their way together.
  const files = Promise.all(dataFiles.map((name) => fetched('world/' + name)));
  const code = fetched('abenteuer.wasm');
  const glue = new Promise((loaded) => {
    const script = document.createElement('script');
    script.src = 'abenteuer.js';
    script.onload = () => loaded(true);
    script.onerror = () => loaded(false);
    document.head.append(script);
  });
  if (!await glue || typeof Abenteuer !== 'function') {
    unloaded('abenteuer.js');
    state.textContent = '';
    return;
  }
  const wasmBinary = await code;
  const game = wasmBinary && await Abenteuer({ wasmBinary, locateFile: (name) => name }).catch(() => null);
  if (!game) {
    unloaded('abenteuer.wasm');
    state.textContent = '';
    return;
  }
  game.FS.mkdir('/world');
  game.FS.mkdir('/world/data');
  (await files).forEach((bytes, i) => {
    if (bytes) game.FS.writeFile('/world/' + dataFiles[i], bytes);
    else unloaded('world/' + dataFiles[i]);
  });
  game.FS.chdir('/world');

  const cString = (pointer, bytesAs = decoder) => {
    let end = pointer;
    while (game.HEAPU8[end]) end++;
    return bytesAs.decode(game.HEAPU8.subarray(pointer, end));
  };

  // What the game waits for, as abenteuer_waits_for() tells it.
  const waitsFor = { nothing: 0, name: 1, command: 2, whom: 3 };

  // ---- Keeping the game: one record a typed line's answer, and the game's
  // pause, under a key of the page's address: two worlds on one host never
  // mix. Each answer is written once, so a long game costs no more a line.
  const key = 'abenteuer:' + new URL('.', location.href).pathname;
  let keeping = true;
  const keep = (name, value) => {
    if (!keeping) return;
    try {
      localStorage.setItem(key + name, value);
    } catch (error) {
      keeping = false;
      problem('Der Spielstand kann in diesem Browser nicht gespeichert werden: '
        + 'das Spiel geht weiter, aber der Fortschritt bleibt nicht erhalten.');
    }
  };
  const kept = (name) => {
    try {
      return localStorage.getItem(key + name);
    } catch (error) {
      return null;
    }
  };
  const forget = () => {
    saving.cancel();
    keptAnswers = 0;
    try {
      const count = Number(JSON.parse(kept('') || '{}').answers) || 0;
      for (let i = 0; i < count; i++) localStorage.removeItem(`${key}#${i}`);
      localStorage.removeItem(key);
    } catch (error) {
      // Nothing was kept.
    }
  };

  // Every answer shown since the game began: its text, its pictures (where
  // in its bytes each goes) and whether it opens with the typed line.
  let answers = [];
  let over = false;
  // The answers kept so far; the rest are kept once the answer is drawn, or
  // at once when the page goes away or out of sight.
  let keptAnswers = 0;
  const saveGame = () => {
    for (; keptAnswers < answers.length; keptAnswers++) {
      keep('#' + keptAnswers, JSON.stringify(answers[keptAnswers]));
    }
    keep('', JSON.stringify({
      game: over ? '' : cString(game._abenteuer_saved(), worldDecoder), over, answers: answers.length,
    }));
  };
  // Work that can wait until the page has drawn the next frame, so that the
  // player sees an answer first; done once however often it is asked for.
  const deferred = (work) => {
    let pending = false;
    const now = () => {
      if (!pending) return;
      pending = false;
      work();
    };
    const soon = () => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => setTimeout(now, 0));
    };
    return { soon, now, cancel: () => { pending = false; } };
  };
  const saving = deferred(saveGame);
  window.addEventListener('pagehide', saving.now);
  document.addEventListener('visibilitychange', () => { if (document.hidden) saving.now(); });

  // ---- The log.
  const hasPicture = (path) => path !== '' && path !== 'None';
  // A picture's address: the release tool stores each under its name in
  // UTF-8, and every byte that an address would read otherwise ("#", "?",
  // "%", a blank) is escaped, so that a static server finds that very file.
  // The site may hold the pictures in another form than the game names them
  // (PNG for BMP): the site's page says which.
  const pictureForm = document.body.dataset.pictures;
  const siteFile = (path) => 'world/' + (pictureForm ? path.replace(/\.bmp$/i, pictureForm) : path)
    .split('/').map(encodeURIComponent).join('/');
  let placeShown = '';
  const hideBroken = (event) => { event.target.hidden = true; };
  picture.addEventListener('error', hideBroken);
  // A neighbour's picture fetched and decoded before takes the picture's
  // place as it is: it is drawn in the frame that draws the place's text.
  const neighbourShowing = (path) => nearby.find((image) => image.decoded && image.dataset.path === path);
  // The picture it replaced, kept for the way back.
  let shownBefore = null;
  const takePicture = (image) => {
    image.id = 'picture';
    image.alt = '';
    image.setAttribute('elementtiming', 'place');
    image.addEventListener('error', hideBroken);
    picture.replaceWith(image);
    shownBefore = picture;
    picture = image;
  };
  const showPlace = (path) => {
    placeShown = path;
    // The same place again ("schau"): its picture stays as it is.
    if (hasPicture(path) && picture.dataset.path === path) return;
    const ready = hasPicture(path) && neighbourShowing(path);
    if (ready && ready !== picture) takePicture(ready);
    picture.hidden = !hasPicture(path);
    if (ready) return;
    // Loaded anew, the picture is no longer the one decoded for its place.
    picture.decoded = false;
    picture.dataset.path = path;
    if (hasPicture(path)) picture.src = siteFile(path);
    else picture.removeAttribute('src');
  };

  const portrait = (path) => {
    const image = document.createElement('img');
    image.alt = '';
    image.className = 'portrait';
    image.src = siteFile(path);
    image.addEventListener('error', () => image.remove());
    return image;
  };

  const element = (tag, className, text) => {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (text) made.textContent = text;
    return made;
  };

  // The game breaks its texts at about 66 columns. A line break inside a
  // paragraph becomes a space where the log is narrower (the page's style), so
  // the text wraps at the page's width; the log's text stays the game's.
  const structural = /^(Aktueller Ort: |Status des Spielers: |Verf\u00fcgbare Personen: |Ausg\u00e4nge: |Eingabe: |Mit wem )/;
  const paragraphLine = (line) => line.length >= 25 && !structural.test(line) && !line.endsWith(':');
  const wrapped = (text) => {
    const part = document.createDocumentFragment();
    const lines = text.split('\n');
    let run = '';
    lines.forEach((line, i) => {
      run += line;
      if (i === lines.length - 1) return;
      const following = lines[i + 1];
      if (paragraphLine(line) && following !== '' && i + 1 < lines.length - 1 && !structural.test(following)) {
        part.append(run);
        part.append(element('span', 'soft', '\n'));
        run = '';
      } else {
        run += '\n';
      }
    });
    if (run) part.append(run);
    return part;
  };

  // One answer as an entry of the log: the typed line, the game's answer
  // with a block for each conversation page and its portrait, and the prompt
  // that waits. The prompt the typed line answers opens the entry, so that
  // each entry starts on a line of its own and the browser may skip drawing
  // those long scrolled out of view.
  const render = (answer, fresh) => {
    // The intro's first page that the site's HTML shows until the game runs.
    const early = log.querySelector('.first-page');
    if (early) early.remove();
    const bytes = encoder.encode(answer.text);
    const entry = element('span', 'entry');
    const last = log.lastElementChild && log.lastElementChild.lastElementChild;
    if (last && last.classList.contains('prompt')) entry.append(last);
    let at = 0;
    if (answer.echo) {
      const end = bytes.indexOf(0x0a);
      const echoEnd = end < 0 ? bytes.length : end + 1;
      entry.append(element('span', 'echo', decoder.decode(bytes.subarray(0, echoEnd))));
      at = echoEnd;
    }
    const promptStart = Math.max(at, bytes.lastIndexOf(0x0a) + 1);
    let into = entry;
    const text = (from, to) => {
      if (to > from) into.append(wrapped(decoder.decode(bytes.subarray(from, to))));
    };
    for (const shown of answer.pictures) {
      let offset = Math.min(Math.max(shown.offset, at), promptStart);
      // A page's portrait goes after the blank line that opens the page.
      if (shown.portrait && bytes[offset] === 0x0a && offset < promptStart) offset++;
      text(at, offset);
      at = offset;
      if (shown.portrait) {
        into = entry.appendChild(element('span', 'page'));
        if (hasPicture(shown.path)) into.append(portrait(shown.path));
      } else if (fresh) {
        showPlace(shown.path);
      } else {
        placeShown = shown.path;
      }
    }
    text(at, promptStart);
    const prompt = decoder.decode(bytes.subarray(promptStart));
    if (prompt) entry.append(element('span', 'prompt', prompt));
    log.append(entry);
    return { entry, prompt, told: decoder.decode(bytes.subarray(answer.echo ? bytes.indexOf(0x0a) + 1 : 0)) };
  };

  // Brings the start of an element of the log to the top of its view.
  const bringToTop = (shown) => {
    const top = shown.getBoundingClientRect().top - log.getBoundingClientRect().top;
    log.scrollTop = Math.min(log.scrollTop + top, log.scrollHeight - log.clientHeight);
  };

  // ---- A conversation a page at a time: the pages after the one shown
  // are in the log already, for screen readers and for the transcript, and
  // out of sight until Enter, a tap or the button turns to them.
  let reading = null;
  const showTurn = () => {
    next.hidden = !reading;
    if (reading) next.textContent = `Weiter (${reading.at + 1}/${reading.pages.length})`;
  };
  const read = (entry) => {
    const pages = [...entry.querySelectorAll('.page')];
    if (pages.length < 2) return;
    reading = { pages, at: 0, unread: [] };
    let after = false;
    for (const child of entry.children) {
      if (child === pages[1]) after = true;
      if (after) {
        child.classList.add('unread');
        reading.unread.push(child);
      }
    }
    showTurn();
  };
  const readAll = () => {
    if (!reading) return;
    for (const child of reading.unread) child.classList.remove('unread');
    reading = null;
    showTurn();
  };
  const turnPage = () => {
    reading.at++;
    const page = reading.pages[reading.at];
    page.classList.remove('unread');
    if (reading.at === reading.pages.length - 1) readAll();
    showTurn();
    bringToTop(page);
  };

  // ---- The ways and people of the place last shown, as buttons that type
  // the command a player would type: nothing a typed line cannot do. They
  // are read from the game's own lines for the place.
  const wayWords = {
    Norden: 'nord', Osten: 'ost', 'S\u00fcden': 'sued', Westen: 'west', Hoch: 'hoch', Runter: 'runter',
  };
  const button = (label, title, lines) => {
    const made = element('button', '', label);
    made.type = 'button';
    made.setAttribute('aria-label', title);
    made.addEventListener('click', () => {
      readAll();
      for (const line of lines()) if (!field.disabled) send(line);
      if (!field.disabled) field.focus();
    });
    return made;
  };
  const listed = (text, heading) => {
    const at = text.lastIndexOf('\n' + heading);
    if (at < 0) return [];
    const end = text.indexOf('\n', at + 1);
    return text.slice(at + 1 + heading.length, end < 0 ? text.length : end)
      .split(', ').map((name) => name.trim()).filter((name) => name !== '');
  };
  const showWays = (text) => {
    const place = text.lastIndexOf('\nAktueller Ort: ');
    if (place < 0) return false;
    const shown = text.slice(place);
    const status = shown.indexOf('\nStatus des Spielers: ');
    // A way's button never answers the question whom to talk to.
    exits.replaceChildren(...listed(shown, 'Ausg\u00e4nge: ')
      .filter((way) => wayWords[way])
      .map((way) => button(way, `Nach ${way} gehen`,
        () => (game._abenteuer_waits_for() === waitsFor.whom ? [] : [wayWords[way]]))));
    people.replaceChildren(...listed(shown.slice(status), 'Verf\u00fcgbare Personen: ')
      .map((name) => button(name, `Mit ${name} reden`,
        () => (game._abenteuer_waits_for() === waitsFor.whom ? [name] : ['rede', name]))));
    return true;
  };
  const updateWays = () => {
    const waiting = field.disabled ? waitsFor.nothing : game._abenteuer_waits_for();
    $('exits-row').hidden = waiting !== waitsFor.command || exits.childElementCount === 0;
    $('people-row').hidden = people.childElementCount === 0;
    ways.hidden = waiting < waitsFor.command;
  };

  // The pictures of the places a way leads to are fetched and decoded while
  // the player reads, so that the next place's picture comes with its text.
  // A picture fetched for a place before and still a neighbour's, or the one
  // shown before, is kept as it is, unless it was loaded anew for another.
  let nearby = [];
  const fetchNeighbours = () => {
    const before = [...nearby, shownBefore].filter(Boolean);
    nearby = cString(game._abenteuer_neighbours(), worldDecoder).split('\n').filter(hasPicture)
      .map((path) => before.find((image) => image.dataset.path === path && image.decoded !== false) ||
        fetchPicture(path));
  };
  const fetchPicture = (path) => {
    const image = new Image();
    image.decoding = 'sync';
    image.dataset.path = path;
    image.src = siteFile(path);
    image.decode().then(() => { image.decoded = true; }, () => {});
    return image;
  };
  const neighbours = deferred(fetchNeighbours);

  // ---- Playing.
  const linePictures = () => {
    const all = [];
    for (let i = 0; i < game._abenteuer_pictures(); i++) {
      all.push({
        offset: game._abenteuer_picture_offset(i),
        path: cString(game._abenteuer_picture_path(i), worldDecoder),
        portrait: game._abenteuer_picture_is_portrait(i) !== 0,
      });
    }
    return all;
  };

  // The field's label is the game's question; the log's prompt is the same.
  const ask = (prompt) => {
    asked.textContent = prompt.trim() || 'Eingabe:';
  };

  const ended = () => {
    over = true;
    field.disabled = true;
    sendButton.disabled = true;
    state.textContent = 'Das Spiel ist zu Ende.';
    $('again').hidden = false;
  };

  // Shows an answer: fresh from the game, or kept from before; returns its
  // entry in the log.
  let newsGoes = 0;
  const show = (answer, fresh) => {
    const { entry, prompt, told } = render(answer, fresh);
    if (showWays(answer.text) && fresh) neighbours.soon();
    ask(prompt);
    if (fresh) {
      // Told once: read out, the news goes, so that reading the page does
      // not meet the answer twice.
      news.textContent = told;
      clearTimeout(newsGoes);
      newsGoes = setTimeout(() => { news.textContent = ''; }, 1500);
      read(entry);
    }
    return entry;
  };

  // Plays one more line (its bytes, a line feed and a NUL; at the start
  // just the NUL) and shows what it brought.
  const play = (line, echo) => {
    const status = game.ccall('abenteuer_play', 'number', ['array'], [line]);
    const pointer = game._abenteuer_output();
    const bytes = game.HEAPU8.subarray(pointer, pointer + game._abenteuer_output_length());
    answers.push({ text: decoder.decode(bytes), pictures: linePictures(), echo });
    readAll();
    news.textContent = '';
    const entry = show(answers[answers.length - 1], true);
    if (status >= 0) {
      const errors = cString(game._abenteuer_errors());
      if (errors) log.append(element('span', 'error', errors));
      ended();
    }
    updateWays();
    // A conversation from its first page, with its portrait; anything else
    // from the typed line on. Last, when the page around the log is as it
    // will be drawn: the browser lays the page out once.
    bringToTop(entry.querySelector('.page') || entry);
    saving.soon();
    return status;
  };

  // One typed line to the game, as Enter sends it.
  const history = [];
  let recalled = 0;
  const send = (text) => {
    if (text !== '') history.push(text);
    recalled = history.length;
    play([...encoder.encode(text), 0x0a, 0], true);
  };

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (field.disabled) return;
    const text = field.value;
    if (reading && text === '') {
      turnPage();
      return;
    }
    field.value = '';
    send(text);
    if (!field.disabled) field.focus();
  });
  next.addEventListener('click', () => {
    if (reading) turnPage();
    if (!field.disabled) field.focus();
  });
  // A tap on the log turns the page of a conversation and brings the
  // field, and a phone's keyboard, back.
  log.addEventListener('click', () => {
    if (reading) turnPage();
    if (!field.disabled) field.focus();
  });

  // The typed lines come back with the arrow keys, as at a terminal.
  field.addEventListener('keydown', (event) => {
    if (event.key !== 'ArrowUp' && event.key !== 'ArrowDown') return;
    event.preventDefault();
    recalled = Math.max(0, Math.min(history.length, recalled + (event.key === 'ArrowUp' ? -1 : 1)));
    field.value = history[recalled] || '';
  });

  // A question with a yes and a no, in the page's own dialog. The answer is
  // taken from the button (or Escape, a no) at once: a dialog's close event
  // comes later, when the next question may already be asked.
  let answered = null;
  const confirmed = (question) => new Promise((resolve) => {
    $('confirm-text').textContent = question;
    answered = resolve;
    confirmBox.showModal();
  });
  const answer = (yes) => {
    const resolve = answered;
    answered = null;
    if (confirmBox.open) confirmBox.close();
    if (resolve) resolve(yes);
  };
  $('confirm-yes').addEventListener('click', () => answer(true));
  $('confirm-no').addEventListener('click', () => answer(false));
  confirmBox.addEventListener('cancel', () => answer(false));

  // Escape gives up, as the intro says: after a confirmation, "ende".
  document.addEventListener('keydown', async (event) => {
    if (event.key !== 'Escape' || confirmBox.open || field.disabled) return;
    event.preventDefault();
    if (await confirmed('Das Spiel beenden?')) {
      readAll();
      send('ende');
    }
    if (!field.disabled) field.focus();
  });

  // A new game after a confirmation; after the end, at once.
  const startOver = async () => {
    if (!over && !await confirmed('Ein neues Spiel beginnen? Der jetzige Spielstand geht verloren.')) return;
    forget();
    location.reload();
  };
  $('restart').addEventListener('click', startOver);
  $('again').addEventListener('click', startOver);

  // ---- Files for the player: the saved game and the transcript.
  const download = (name, type, text) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  };
  const savedForm = 'Abenteuer-Seite 1';
  $('download').addEventListener('click', () => {
    const saved = over ? '' : cString(game._abenteuer_saved(), worldDecoder);
    download('spielstand.json', 'application/json',
      JSON.stringify({ form: savedForm, game: saved, over, answers }));
  });
  $('transcript').addEventListener('click', () => {
    download('mitschrift.txt', 'text/plain;charset=utf-8', log.textContent);
  });

  // Goes on from a kept game: false, with the reason told, when the game
  // refuses it.
  const resume = (saved) => {
    const ok = Array.isArray(saved.answers) && saved.answers.length > 0 && saved.answers.every(
      (a) => a && typeof a.text === 'string' && Array.isArray(a.pictures) && a.pictures.every(
        (p) => p && Number.isInteger(p.offset) && typeof p.path === 'string')) && typeof saved.game === 'string';
    if (!ok) {
      problem('Das ist kein Spielstand dieses Spiels.');
      return false;
    }
    if (!saved.over && !game.ccall('abenteuer_resume', 'number', ['array'],
      [[...Uint8Array.from(saved.game, (c) => c.charCodeAt(0) & 0xff), 0]])) {
      problem(cString(game._abenteuer_problem(), worldDecoder));
      return false;
    }
    log.replaceChildren();
    readAll();
    answers = saved.answers;
    keptAnswers = answers.length;
    over = Boolean(saved.over);
    for (const answer of answers) {
      show(answer, false);
      const typed = answer.echo ? answer.text.slice(0, answer.text.indexOf('\n')) : '';
      if (typed) history.push(typed);
    }
    recalled = history.length;
    showPlace(placeShown);
    if (over) ended();
    else {
      field.disabled = false;
      sendButton.disabled = false;
      fetchNeighbours();
    }
    updateWays();
    bringToTop(log.lastElementChild);
    return true;
  };

  const keptGame = () => {
    try {
      const main = JSON.parse(kept('') || 'null');
      if (!main) return null;
      const all = [];
      for (let i = 0; i < main.answers; i++) all.push(JSON.parse(kept('#' + i)));
      return { game: main.game, over: main.over, answers: all };
    } catch (error) {
      return null;
    }
  };

  $('load').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    let saved = null;
    try {
      saved = JSON.parse(await file.text());
    } catch (error) {
      // Told below.
    }
    if (!saved || saved.form !== savedForm) {
      problem('Das ist kein Spielstand dieses Spiels.');
      return;
    }
    if (!resume(saved)) return;
    problem('');
    forget();
    saveGame();
    if (!field.disabled) field.focus();
  });

  // The title music only when its button is pressed; its player is made
  // then too, as the page's first frame needs none.
  let tune = null;
  const setMusic = (on) => {
    if (on && !tune) {
      tune = element('audio');
      tune.id = 'tune';
      tune.loop = true;
      tune.addEventListener('error', () => {
        unloaded(tune.getAttribute('src'));
        music.setAttribute('aria-pressed', 'false');
      });
      tune.src = music.dataset.src;
      document.body.append(tune);
    }
    if (on) tune.play().catch(() => setMusic(false));
    else if (tune) tune.pause();
    music.setAttribute('aria-pressed', String(on));
  };
  music.addEventListener('click', () => setMusic(!tune || tune.paused));

  // The page's height is what is visible of it, a phone's keyboard aside.
  if (window.visualViewport) {
    const fit = () => {
      document.documentElement.style.setProperty('--visible', `${window.visualViewport.height}px`);
    };
    window.visualViewport.addEventListener('resize', fit);
    fit();
  }

  const before = keptGame();
  if (before && resume(before)) {
    state.textContent = over ? 'Das Spiel ist zu Ende.' : '';
  } else {
    forget();
    state.textContent = '';
    if (play([0], false) < 0) {
      field.disabled = false;
      sendButton.disabled = false;
      // While the intro is read, the game's code for a command gets ready,
      // and the first place's picture comes.
      setTimeout(() => {
        game._abenteuer_rehearse();
        fetchNeighbours();
      }, 0);
    }
  }
  if (!field.disabled) field.focus();
  document.body.dataset.ready = 'true';
})();
