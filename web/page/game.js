// The page's side of the game. It has the game (abenteuer.js: the rules and
// the text game in WebAssembly) play each line typed, going on from where
// the line before left it, and shows what is new: the lines in the log, the place's picture
// above it, each speaker's portrait before the page. Nothing is stored and
// nothing goes to another host.
'use strict';

(async () => {
  const log = document.getElementById('log');
  const form = document.getElementById('prompt');
  const field = document.getElementById('command');
  const scene = document.getElementById('scene');
  const picture = document.getElementById('picture');
  const state = document.getElementById('state');
  const music = document.getElementById('music');
  const ways = document.getElementById('ways');
  const exits = document.getElementById('exits');
  const people = document.getElementById('people');
  const tune = document.getElementById('tune');

  // The game writes UTF-8, having read the world's bytes as the game's
  // fonts draw them, and reads typed lines in UTF-8. The paths of the
  // world's pictures are its own bytes.
  const decoder = new TextDecoder('utf-8');
  const pathDecoder = new TextDecoder('windows-1252');
  const encoder = new TextEncoder();
  const encode = (text) => Array.from(encoder.encode(text));

  // The files of the world the game reads; a missing one is reported as the
  // game reports it.
  const dataFiles = ['data/intro.ini', 'data/level.dat', 'data/npc.dat'];

  // The world's files are on their way while the game compiles.
  const files = Promise.all(dataFiles.map(async (name) => {
    const response = await fetch('world/' + name).catch(() => null);
    return response && response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  }));
  const game = await Abenteuer({ locateFile: (name) => name });
  game.FS.mkdir('/world');
  game.FS.mkdir('/world/data');
  (await files).forEach((bytes, i) => {
    if (bytes) game.FS.writeFile('/world/' + dataFiles[i], bytes);
  });
  game.FS.chdir('/world');

  let sent = 0;

  const cString = (pointer, bytesAs = decoder) => {
    let end = pointer;
    while (game.HEAPU8[end]) end++;
    return bytesAs.decode(game.HEAPU8.subarray(pointer, end));
  };

  // Where in the last line's output its pictures go.
  const linePictures = () => {
    const all = [];
    for (let i = 0; i < game._abenteuer_pictures(); i++) {
      all.push({
        offset: game._abenteuer_picture_offset(i),
        path: cString(game._abenteuer_picture_path(i), pathDecoder),
        portrait: game._abenteuer_picture_is_portrait(i) !== 0,
      });
    }
    return all;
  };

  const hasPicture = (path) => path !== '' && path !== 'None';
  // A picture's address: the release tool stores each under its name in
  // UTF-8, and every byte that an address would read otherwise ("#", "?",
  // "%", a blank) is escaped, so that a static server finds that very file.
  const worldUrl = (path) => 'world/' + path.split('/').map(encodeURIComponent).join('/');

  const showPlace = (path) => {
    scene.hidden = !hasPicture(path);
    if (hasPicture(path)) picture.src = worldUrl(path);
  };

  const portrait = (path) => {
    const image = document.createElement('img');
    image.alt = '';
    image.src = worldUrl(path);
    image.addEventListener('error', () => image.remove());
    // The log keeps its end in view as the portrait takes its room.
    image.addEventListener('load', () => { log.scrollTop = log.scrollHeight; });
    return image;
  };

  const span = (text, className, hidden) => {
    const element = document.createElement('span');
    element.textContent = text;
    if (className) element.className = className;
    // The player's own line and the prompt are already known to the
    // player: a screen reader is not made to read them again.
    if (hidden) element.setAttribute('aria-hidden', 'true');
    return element;
  };

  // The new output as one entry of the log: the echo of the typed line,
  // the game's answer with its portraits, and the prompt that waits.
  const append = (bytes, pictures) => {
    const entry = document.createElement('span');
    // The prompt the typed line answers opens the entry: each entry then
    // starts on a line of its own, and the browser may skip drawing those
    // long scrolled out of view.
    const prompt = log.lastElementChild && log.lastElementChild.lastElementChild;
    if (prompt && prompt.classList.contains('prompt')) entry.append(prompt);
    let at = 0;
    if (sent > 0) {
      const end = bytes.indexOf(0x0a, at);
      const echoEnd = end < 0 ? bytes.length : end + 1;
      entry.append(span(decoder.decode(bytes.subarray(at, echoEnd)), 'echo', true));
      at = echoEnd;
    }
    const lastLine = bytes.lastIndexOf(0x0a) + 1;
    const promptStart = Math.max(at, lastLine);
    const text = (from, to) => {
      if (to > from) entry.append(span(decoder.decode(bytes.subarray(from, to))));
    };
    for (const shownPicture of pictures) {
      let offset = Math.min(Math.max(shownPicture.offset, at), promptStart);
      // A page's portrait goes after the blank line that opens the page.
      if (shownPicture.portrait && bytes[offset] === 0x0a && offset < promptStart) offset++;
      text(at, offset);
      at = offset;
      if (shownPicture.portrait) {
        if (hasPicture(shownPicture.path)) entry.append(portrait(shownPicture.path));
      } else {
        showPlace(shownPicture.path);
      }
    }
    text(at, promptStart);
    if (bytes.length > promptStart) {
      entry.append(span(decoder.decode(bytes.subarray(promptStart)), 'echo prompt', true));
    }
    log.append(entry);
    log.scrollTop = log.scrollHeight;
  };

  // The ways and people of the place last shown, as buttons that type the
  // command a player would type: nothing a typed line cannot do. They are
  // read from the game's own lines for the place.
  const wayWords = {
    Norden: 'nord', Osten: 'ost', 'S\u00fcden': 'sued', Westen: 'west', Hoch: 'hoch', Runter: 'runter',
  };
  const waitsFor = { command: 2, whom: 3 };
  const button = (label, title, lines) => {
    const element = document.createElement('button');
    element.type = 'button';
    element.textContent = label;
    element.setAttribute('aria-label', title);
    element.addEventListener('click', () => {
      for (const line of lines()) if (!field.disabled) send(line);
      if (!field.disabled) field.focus();
    });
    return element;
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
    if (place < 0) return;
    const shown = text.slice(place);
    const status = shown.indexOf('\nStatus des Spielers: ');
    exits.replaceChildren(...listed(shown, 'Ausg\u00e4nge: ')
      .filter((way) => wayWords[way])
      .map((way) => button(way, `Nach ${way} gehen`, () => [wayWords[way]])));
    people.replaceChildren(...listed(shown.slice(status), 'Verf\u00fcgbare Personen: ')
      .map((name) => button(name, `Mit ${name} reden`,
        () => (game._abenteuer_waits_for() === waitsFor.whom ? [name] : ['rede', name]))));
    people.parentElement.hidden = people.childElementCount === 0;
  };
  const updateWays = (text) => {
    showWays(text);
    ways.hidden = field.disabled || game._abenteuer_waits_for() < waitsFor.command;
  };

  // Plays one more line (its bytes, a line feed and a NUL; at the start
  // just the NUL) and shows what it brought.
  const play = (line) => {
    const status = game.ccall('abenteuer_play', 'number', ['array'], [line]);
    const pointer = game._abenteuer_output();
    const bytes = game.HEAPU8.slice(pointer, pointer + game._abenteuer_output_length());
    append(bytes, linePictures());
    if (status >= 0) {
      const errors = cString(game._abenteuer_errors());
      if (errors) log.append(span(errors, 'error'));
      field.disabled = true;
      state.textContent = 'Das Spiel ist zu Ende.';
    }
    updateWays(decoder.decode(bytes));
    return status;
  };

  picture.addEventListener('error', () => { scene.hidden = true; });

  // One typed line to the game, as Enter sends it.
  const send = (text) => {
    sent++;
    play([...encode(text), 0x0a, 0]);
  };

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (field.disabled) return;
    const text = field.value;
    field.value = '';
    send(text);
    if (!field.disabled) field.focus();
  });

  // The title music only once the player has clicked, and stopped or
  // started again with its button.
  const setMusic = (on) => {
    if (on) tune.play().catch(() => setMusic(false));
    else tune.pause();
    music.setAttribute('aria-pressed', String(on));
  };
  music.addEventListener('click', () => setMusic(tune.paused));
  document.addEventListener('click', (event) => {
    if (event.target !== music) setMusic(true);
  }, { once: true });

  if (play([0]) < 0) {
    field.disabled = false;
    field.focus();
    // While the intro is read, the game's code for a command gets ready.
    setTimeout(() => game._abenteuer_rehearse(), 0);
  }
  document.body.dataset.ready = 'true';
})();
