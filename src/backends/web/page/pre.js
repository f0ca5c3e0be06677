// The page's side of the game: arguments from the address, the data folder in IndexedDB,
// input events queued for the next frame, the canvas, WebAudio, the wake lock, and what the
// tests read back (StyleDuelPage.state).
var StyleDuelPage = (function () {
  const DATA_DIR = "/data";
  const query = new URLSearchParams(location.search);
  const events = [];
  const page = {
    state: { firstFrameAt: 0, finished: false, status: null, frameTimes: [], putTimes: [], syncs: 0 },
  };

  // ?args=... is a whole command line (split at spaces); ?script=NAME plays scripts/screens/NAME.play.
  function argumentsFromAddress() {
    const args = ["--content", "/content", "--resources", "/resources"];
    const given = (query.get("args") || "").split(" ").filter((a) => a.length > 0);
    if (!given.includes("--data-dir")) args.push("--data-dir", DATA_DIR);
    return args.concat(given);
  }

  // --- data folder ---------------------------------------------------------------------
  const storage = { dirty: false, busy: false, again: false, waiters: [] };
  storage.flush = function () {
    if (!storage.dirty) return;
    if (storage.busy) { storage.again = true; return; }
    storage.dirty = false;
    storage.busy = true;
    FS.syncfs(false, (error) => {
      storage.busy = false;
      page.state.syncs++;
      if (error) console.warn("styleduel: cannot save to the browser's storage: " + error);
      if (storage.again) { storage.again = false; storage.dirty = true; storage.flush(); return; }
      if (!storage.dirty) { const w = storage.waiters.splice(0); w.forEach((f) => f()); }
    });
  };
  // Resolves once everything written so far is in IndexedDB.
  storage.settled = function () {
    return new Promise((resolve) => {
      if (!storage.dirty && !storage.busy) return resolve();
      storage.waiters.push(resolve);
      storage.flush();
    });
  };
  page.storage = storage;

  function mountData() {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    // Every change under the data folder marks it for the next copy to IndexedDB.
    const inData = (path) => typeof path === "string" && (path === DATA_DIR || path.startsWith(DATA_DIR + "/"));
    const watch = (name, pathOf) => {
      const original = FS[name];
      FS[name] = function () {
        if (inData(pathOf.apply(null, arguments))) storage.dirty = true;
        return original.apply(FS, arguments);
      };
    };
    watch("write", (stream) => stream && stream.path);
    watch("ftruncate", (fd) => { const s = FS.getStream(fd); return s && s.path; });
    watch("truncate", (path) => path);
    watch("rename", (from, to) => (inData(from) ? from : to));
    watch("unlink", (path) => path);
    watch("rmdir", (path) => path);
    watch("mkdir", (path) => path);
    addRunDependency("styleduel-data");
    FS.syncfs(true, (error) => {
      if (error) console.warn("styleduel: cannot read the browser's storage: " + error);
      removeRunDependency("styleduel-data");
    });
    FS.mkdir("/shots");
    FS.chdir("/shots");
  }
  const saveNow = () => { storage.dirty = true; storage.flush(); };
  document.addEventListener("visibilitychange", () => {
    events.push({ kind: "hidden", hidden: document.visibilityState === "hidden" });
    if (document.visibilityState === "hidden") saveNow();
    else if (page.wakeWanted) page.holdWakeLock(true);
  });
  window.addEventListener("pagehide", saveNow);

  // --- input -----------------------------------------------------------------------------
  page.drainEvents = function () {
    for (const e of events.splice(0)) {
      if (e.kind === "pointer") _styleduel_pointer(e.x, e.y, e.change);
      else if (e.kind === "key") withString(e.name, _styleduel_key);
      else if (e.kind === "text") withString(e.text, _styleduel_text);
      else if (e.kind === "hidden") _styleduel_hidden(e.hidden ? 1 : 0);
    }
  };
  // A copy of `text` on the C heap, for the caller to free.
  page.newUTF8 = function (text) {
    const size = lengthBytesUTF8(text) + 1;
    const p = _malloc(size);
    stringToUTF8(text, p, size);
    return p;
  };
  function withString(text, f) {
    const p = page.newUTF8(text);
    f(p);
    _free(p);
  }
  // Canvas pixels to the 1080 x 1920 reference (the canvas is letterboxed by CSS).
  function referencePoint(canvas, e) {
    const r = canvas.getBoundingClientRect();
    return { x: ((e.clientX - r.left) / r.width) * 1080, y: ((e.clientY - r.top) / r.height) * 1920 };
  }
  page.attachInput = function (canvas, textInput) {
    let active = null;  // one pointer plays: the first finger down
    const push = (e, change) => {
      const p = referencePoint(canvas, e);
      events.push({ kind: "pointer", x: p.x, y: p.y, change: change });
    };
    canvas.addEventListener("pointerdown", (e) => {
      page.audio.unlock();
      if (active !== null) return;
      active = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      push(e, 1);
      e.preventDefault();
    });
    canvas.addEventListener("pointermove", (e) => { if (active === null || e.pointerId === active) push(e, 0); });
    const up = (e) => {
      if (e.pointerId !== active) return;
      active = null;
      push(e, -1);
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    const keys = { Enter: 1, Backspace: 1, Escape: 1 };
    window.addEventListener("keydown", (e) => {
      page.audio.unlock();
      if (keys[e.key]) { events.push({ kind: "key", name: e.key }); e.preventDefault(); }
      else if (document.activeElement !== textInput && e.key.length === 1 && !e.ctrlKey && !e.metaKey) {
        events.push({ kind: "text", text: e.key });
      }
    });
    // The on-screen keyboard types into the hidden input; what it gained goes to the game.
    textInput.addEventListener("input", () => {
      if (textInput.value) events.push({ kind: "text", text: textInput.value });
      textInput.value = "";
    });
    page.textInput = textInput;
  };
  page.focusTextInput = function (focused) {
    if (!page.textInput) return;
    if (focused) page.textInput.focus({ preventScroll: true });
    else page.textInput.blur();
  };

  // --- canvas ------------------------------------------------------------------------------
  // The canvas image reads the frame where the game keeps it, in the WebAssembly memory; it is
  // made again when the memory grows (the old view is then detached) or the frame moves.
  let context = null, image = null, wholeNeeded = false;
  function imageOver(rgba, width, height) {
    if (!image || image.data.buffer !== HEAPU8.buffer || image.data.byteOffset !== rgba ||
        image.width !== width || image.height !== height)
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    return image;
  }
  // Puts the boxes [x0, y0, x1, y1, ...] of the frame on the canvas; the rest is already there.
  page.putBoxes = function (rgba, width, height, boxes) {
    const started = performance.now();
    const canvas = page.canvas;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      wholeNeeded = true;
    }
    if (!context) {
      context = canvas.getContext("2d", { alpha: false });
      // A lost and restored canvas is blank: the next frame is put whole.
      canvas.addEventListener("contextrestored", () => { wholeNeeded = true; });
    }
    const frame = imageOver(rgba, width, height);
    if (wholeNeeded) {
      wholeNeeded = false;
      context.putImageData(frame, 0, 0);
    } else {
      for (let i = 0; i < boxes.length; i += 4)
        context.putImageData(frame, 0, 0, boxes[i], boxes[i + 1], boxes[i + 2] - boxes[i], boxes[i + 3] - boxes[i + 1]);
    }
    if (page.state.putTimes.length < 100000) page.state.putTimes.push(performance.now() - started);
  };
  page.firstFrame = function () {
    page.state.firstFrameAt = performance.now();
    const loading = document.getElementById("loading");
    if (loading) loading.remove();
  };
  page.pace = query.get("pace") || "";
  page.recordFrameTime = function (ms) {
    const times = page.state.frameTimes;
    if (times.length < 100000) times.push(ms);
  };
  page.finished = function (status) {
    page.state.status = status;
    storage.settled().then(() => { page.state.finished = true; });
  };

  // --- audio -------------------------------------------------------------------------------
  const audio = { context: null, buffers: new Map(), voices: new Map() };
  audio.ctx = function () {
    if (!audio.context) {
      const C = window.AudioContext || window.webkitAudioContext;
      if (!C) return null;
      audio.context = new C();
    }
    return audio.context;
  };
  // Browsers start audio suspended until a touch or a key; the first one resumes it.
  audio.unlock = function () {
    const c = audio.ctx();
    if (c && c.state !== "running") c.resume();
  };
  audio.makeBuffer = function (id, samples, frames, channels, rate) {
    const c = audio.ctx();
    if (!c || frames <= 0) return;
    const buffer = c.createBuffer(channels, frames, rate);
    for (let ch = 0; ch < channels; ch++) {
      const out = buffer.getChannelData(ch);
      for (let i = 0; i < frames; i++) out[i] = samples[i * channels + ch] / 32768;
    }
    audio.buffers.set(id, buffer);
  };
  audio.dropBuffer = function (id) { audio.buffers.delete(id); };
  audio.play = function (voice, bufferId, loop, volume) {
    const c = audio.ctx(), buffer = audio.buffers.get(bufferId);
    if (!c || !buffer || c.state !== "running") return;
    const source = c.createBufferSource();
    const gain = c.createGain();
    source.buffer = buffer;
    source.loop = loop;
    gain.gain.value = volume;
    source.connect(gain).connect(c.destination);
    source.onended = () => audio.voices.delete(voice);
    source.start();
    audio.voices.set(voice, { source: source, gain: gain });
  };
  audio.stop = function (voice) {
    const v = audio.voices.get(voice);
    if (!v) return;
    audio.voices.delete(voice);
    try { v.source.stop(); } catch (e) {}
  };
  audio.setVolume = function (voice, volume) {
    const v = audio.voices.get(voice);
    if (v) v.gain.gain.value = volume;
  };
  page.audio = audio;

  // --- wake lock ------------------------------------------------------------------------------
  page.wakeWanted = false;
  page.wakeLock = null;
  page.holdWakeLock = function (hold) {
    page.wakeWanted = hold;
    if (!hold) {
      if (page.wakeLock) page.wakeLock.release().catch(() => {});
      page.wakeLock = null;
      return;
    }
    if (page.wakeLock || !navigator.wakeLock || document.visibilityState !== "visible") return;
    navigator.wakeLock.request("screen").then((lock) => {
      page.wakeLock = lock;
      lock.addEventListener("release", () => { page.wakeLock = null; });
    }).catch(() => {});  // refused (no permission, battery saver): the screen may sleep
  };

  page.argumentsFromAddress = argumentsFromAddress;
  page.mountData = mountData;
  return page;
})();

Module["arguments"] = StyleDuelPage.argumentsFromAddress();
Module["preRun"] = (Module["preRun"] || []).concat([StyleDuelPage.mountData]);
Module["print"] = (text) => console.log(text);
Module["printErr"] = (text) => console.warn(text);
StyleDuelPage.canvas = document.getElementById("screen");
StyleDuelPage.attachInput(StyleDuelPage.canvas, document.getElementById("text-entry"));
