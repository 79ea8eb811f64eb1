// The page side of the browser build: files, canvas, input, sound and storage for the module
// built from web/WebMain.cpp.
//
// - Files: game.tar (the game folder and the base folder) is unpacked into memory as /game;
//   /data is the saved data folder, kept in localStorage under kStorageKey as one JSON object
//   (relative path -> base64), written whenever the module reports a change and when the page
//   is hidden. localStorage is used because it is synchronous: a page being closed still gets
//   its last autosave stored.
// - Drawing: each frame's commands are drawn on the canvas at once, inside the module's call,
//   while its buffers are valid. The canvas has the page's size in device pixels; the game's
//   screen is letterboxed into it by the module, which also maps the input back.
// - Sound: WebAudio, created on the first touch or key (browsers refuse sound before one).
//   Sources that were asked to play before that start then, where their clip would be by now.
// - window.kelvarium exposes the state the browser tests read (frames drawn, time to the first
//   frame, the last frame's commands, where an object was drawn).

import { WASI, File, Directory, OpenFile, ConsoleStdout, PreopenDirectory } from "./wasi/index.js";

const kStorageKey = "kelvarium:data";
const kCommandFloats = 22;
const kSoundFloats = 6;
const kFontFamily = "KelvFont";

const state = {
  framesDrawn: 0,
  firstFrameMs: null,
  frameMs: [],
  log: [],
  assetsPending: 0,
  ready: null,
  error: null,
};
window.kelvarium = state;

// ---- files ----

function untar(bytes) {
  const files = new Map();
  const text = new TextDecoder();
  const field = (at, length) => text.decode(bytes.subarray(at, at + length)).replace(/\0.*$/s, "");
  for (let at = 0; at + 512 <= bytes.length; ) {
    const name = field(at, 100);
    if (!name) break;
    const size = parseInt(field(at + 124, 12).trim() || "0", 8);
    const type = field(at + 156, 1);
    const prefix = field(at + 345, 155);
    const path = prefix ? `${prefix}/${name}` : name;
    if (type === "0" || type === "") files.set(path.replace(/^\.\//, ""), bytes.slice(at + 512, at + 512 + size));
    at += 512 + Math.ceil(size / 512) * 512;
  }
  return files;
}

// A Directory tree for the shim from "a/b/c" -> bytes.
function tree(files) {
  const root = new Map();
  for (const [path, data] of files) {
    const parts = path.split("/").filter((p) => p);
    let at = root;
    for (const part of parts.slice(0, -1)) {
      if (!at.has(part)) at.set(part, new Directory(new Map()));
      at = at.get(part).contents;
    }
    at.set(parts[parts.length - 1], new File(data));
  }
  return root;
}

function toBase64(bytes) {
  let s = "";
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(s);
}

function fromBase64(text) {
  const s = atob(text);
  const out = new Uint8Array(s.length);
  for (let i = 0; i < s.length; ++i) out[i] = s.charCodeAt(i);
  return out;
}

function loadStoredData() {
  const files = new Map();
  try {
    const stored = JSON.parse(localStorage.getItem(kStorageKey) || "{}");
    for (const [path, data] of Object.entries(stored)) files.set(path, fromBase64(data));
  } catch (e) {
    console.warn("kelvarium: the stored game data cannot be read, starting afresh", e);
  }
  return files;
}

function storeData(dataDir) {
  const out = {};
  const walk = (dir, prefix) => {
    for (const [name, entry] of dir.contents) {
      const path = prefix + name;
      if (entry instanceof Directory) walk(entry, path + "/");
      else if (!name.endsWith(".tmp")) out[path] = toBase64(entry.data);
    }
  };
  walk(dataDir.dir, "");
  try {
    localStorage.setItem(kStorageKey, JSON.stringify(out));
  } catch (e) {
    console.warn("kelvarium: the game data cannot be stored", e);
  }
}

function fileAt(gameFiles, path) {
  return gameFiles.get(path.replace(/^\/game\//, ""));
}

// ---- drawing ----

class Painter {
  constructor(canvas) {
    this.canvas = canvas;
    this.ctx = canvas.getContext("2d");
    this.pictures = new Map(); // id -> ImageBitmap
    this.fonts = new Map(); // id -> family
    this.tinted = new Map(); // "id rgb" -> canvas
  }

  loadPicture(id, bytes, path) {
    state.assetsPending += 1;
    createImageBitmap(new Blob([bytes], { type: "image/png" }))
      .then((bitmap) => this.pictures.set(id, bitmap))
      .catch(() => console.warn(`kelvarium: cannot decode the picture ${path}`))
      .finally(() => (state.assetsPending -= 1));
  }

  loadFont(id, bytes, path) {
    const family = `${kFontFamily}${id}`;
    const face = new FontFace(family, bytes);
    state.assetsPending += 1;
    face
      .load()
      .then((loaded) => {
        document.fonts.add(loaded);
        this.fonts.set(id, family);
      })
      .catch(() => console.warn(`kelvarium: cannot load the font ${path}`))
      .finally(() => (state.assetsPending -= 1));
  }

  // The picture multiplied by the colour's rgb, made once per picture and colour.
  tint(id, picture, r, g, b) {
    const key = `${id} ${r} ${g} ${b}`;
    let out = this.tinted.get(key);
    if (out) return out;
    out = new OffscreenCanvas(picture.width, picture.height);
    const c = out.getContext("2d");
    c.drawImage(picture, 0, 0);
    c.globalCompositeOperation = "multiply";
    c.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
    c.fillRect(0, 0, picture.width, picture.height);
    c.globalCompositeOperation = "destination-in";
    c.drawImage(picture, 0, 0);
    if (this.tinted.size > 256) this.tinted.clear();
    this.tinted.set(key, out);
    return out;
  }

  draw(commands, count, text, view) {
    const [cw, ch, scale, ox, oy, gw, gh, cr, cg, cb] = view;
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, cw, ch);
    ctx.save();
    ctx.beginPath();
    ctx.rect(ox, oy, gw * scale, gh * scale);
    ctx.clip();
    ctx.fillStyle = `rgb(${cr * 255},${cg * 255},${cb * 255})`;
    ctx.fillRect(ox, oy, gw * scale, gh * scale);
    for (let i = 0; i < count; ++i) {
      const c = commands.subarray(i * kCommandFloats, (i + 1) * kCommandFloats);
      if (c[9] <= 0) continue;
      if (c[0] === 1) this.drawText(c, text, scale, ox, oy);
      else this.drawQuad(c, scale, ox, oy);
    }
    ctx.restore();
  }

  drawQuad(c, scale, ox, oy) {
    const ctx = this.ctx;
    const id = c[1];
    const [r, g, b, a] = [c[6], c[7], c[8], c[9]];
    // The unit square onto the corners: top-left, top-right, bottom-left.
    const x0 = c[10] * scale + ox, y0 = c[11] * scale + oy;
    const x1 = c[12] * scale + ox, y1 = c[13] * scale + oy;
    const x3 = c[16] * scale + ox, y3 = c[17] * scale + oy;
    ctx.setTransform(x1 - x0, y1 - y0, x3 - x0, y3 - y0, x0, y0);
    ctx.globalAlpha = a;
    if (id < 0) {
      ctx.fillStyle = `rgb(${r * 255},${g * 255},${b * 255})`;
      ctx.fillRect(0, 0, 1, 1);
      return;
    }
    const picture = this.pictures.get(id);
    if (!picture) return; // still decoding
    let sx = c[2], sy = c[3], sw = c[4], sh = c[5];
    if (!(sw > 0 && sh > 0)) [sx, sy, sw, sh] = [0, 0, picture.width, picture.height];
    const source = r === 1 && g === 1 && b === 1 ? picture : this.tint(id, picture, r, g, b);
    ctx.drawImage(source, sx, sy, sw, sh, 0, 0, 1, 1);
  }

  drawText(c, text, scale, ox, oy) {
    const family = this.fonts.get(c[1]);
    if (!family) return;
    const ctx = this.ctx;
    const size = Math.min(Math.max(Math.round(c[18]), 1), 512);
    const content = text.subarray(c[20], c[20] + c[21]);
    const str = new TextDecoder().decode(content);
    // The rect's own frame, read from its upright side when mirrored (text is never mirrored).
    let q = [
      [c[10], c[11]],
      [c[12], c[13]],
      [c[14], c[15]],
      [c[16], c[17]],
    ];
    let origin = q[0], ex = [q[1][0] - q[0][0], q[1][1] - q[0][1]], ey = [q[3][0] - q[0][0], q[3][1] - q[0][1]];
    if (ex[0] * ey[1] - ex[1] * ey[0] < 0) {
      origin = q[1];
      ex = [q[0][0] - q[1][0], q[0][1] - q[1][1]];
      ey = [q[2][0] - q[1][0], q[2][1] - q[1][1]];
    }
    const w = Math.hypot(ex[0], ex[1]), h = Math.hypot(ey[0], ey[1]);
    const ux = w > 0 ? [ex[0] / w, ex[1] / w] : [1, 0];
    const uy = h > 0 ? [ey[0] / h, ey[1] / h] : [-ux[1], ux[0]];
    ctx.setTransform(ux[0] * scale, ux[1] * scale, uy[0] * scale, uy[1] * scale, origin[0] * scale + ox, origin[1] * scale + oy);
    ctx.globalAlpha = c[9];
    ctx.fillStyle = `rgb(${c[6] * 255},${c[7] * 255},${c[8] * 255})`;
    ctx.font = `${size}px ${family}`;
    ctx.textBaseline = "top";
    const lines = this.wrap(str, w);
    const lineHeight = size * 1.17;
    const halign = c[19] % 3, valign = Math.floor(c[19] / 3);
    const bh = lines.length * lineHeight;
    const top = valign === 0 ? 0 : valign === 1 ? (h - bh) / 2 : h - bh;
    lines.forEach((line, row) => {
      const lw = ctx.measureText(line).width;
      const x = halign === 0 ? 0 : halign === 1 ? (w - lw) / 2 : w - lw;
      ctx.fillText(line, x, top + row * lineHeight + size * 0.1);
    });
  }

  // The text's own line breaks, then words moved down while a line is wider than `width`.
  wrap(str, width) {
    const lines = [];
    for (const paragraph of str.split("\n")) {
      let line = "";
      for (const word of paragraph.split(" ")) {
        const candidate = line ? `${line} ${word}` : word;
        if (width >= 1 && line && this.ctx.measureText(candidate).width > width) {
          lines.push(line);
          line = word;
        } else {
          line = candidate;
        }
      }
      lines.push(line);
    }
    return lines;
  }
}

// ---- sound ----

class Sound {
  constructor() {
    this.context = null;
    this.clips = new Map(); // id -> {bytes, buffer}
    this.sources = new Map(); // source id -> {clip, loop, volume, offset, since, node, gain, paused}
  }

  loadClip(id, bytes) {
    this.clips.set(id, { bytes, buffer: null });
    if (this.context) this.decode(id);
  }

  decode(id) {
    const clip = this.clips.get(id);
    if (!clip || clip.buffer || clip.decoding) return;
    clip.decoding = true;
    this.context
      .decodeAudioData(clip.bytes.slice().buffer)
      .then((buffer) => {
        clip.buffer = buffer;
        for (const [source, s] of this.sources) if (s.clip === id && !s.node && !s.paused) this.start(source, s);
      })
      .catch(() => console.warn(`kelvarium: cannot decode sound ${id}`));
  }

  // The first touch or key: sound is allowed from now on.
  unlock() {
    if (this.context) return;
    this.context = new AudioContext();
    this.context.resume();
    for (const id of this.clips.keys()) this.decode(id);
  }

  now() {
    return performance.now() / 1000;
  }

  start(source, s) {
    const clip = this.clips.get(s.clip);
    if (!this.context || !clip || !clip.buffer) return;
    const duration = clip.buffer.duration;
    let offset = s.offset + (this.now() - s.since);
    if (offset >= duration && !s.loop) return;
    offset = duration > 0 ? offset % duration : 0;
    const node = this.context.createBufferSource();
    node.buffer = clip.buffer;
    node.loop = s.loop;
    const gain = this.context.createGain();
    gain.gain.value = s.volume;
    node.connect(gain).connect(this.context.destination);
    node.start(0, offset);
    node.onended = () => {
      if (s.node === node) s.node = null;
    };
    s.node = node;
    s.gain = gain;
  }

  halt(s) {
    if (s.node) {
      s.node.onended = null;
      s.node.stop();
    }
    s.node = null;
  }

  apply(requests, count) {
    for (let i = 0; i < count; ++i) {
      const [kind, source, clip, volume, loop, startSeconds] = requests.subarray(i * kSoundFloats, (i + 1) * kSoundFloats);
      let s = this.sources.get(source);
      if (kind === 0) {
        if (s) this.halt(s);
        s = { clip, loop: loop === 1, volume, offset: startSeconds, since: this.now(), node: null, gain: null, paused: false };
        this.sources.set(source, s);
        this.start(source, s);
      } else if (!s) {
        continue;
      } else if (kind === 1) {
        this.halt(s);
        this.sources.delete(source);
      } else if (kind === 2) {
        s.offset += this.now() - s.since;
        s.paused = true;
        this.halt(s);
      } else if (kind === 3) {
        s.since = this.now();
        s.paused = false;
        this.start(source, s);
      } else if (kind === 4) {
        s.volume = volume;
        if (s.gain) s.gain.gain.value = volume;
      }
    }
  }
}

// ---- the module ----

async function main() {
  const canvas = document.getElementById("game");
  const painter = new Painter(canvas);
  const sound = new Sound();
  const [module, pack] = await Promise.all([
    WebAssembly.compileStreaming(fetch("kelvarium.wasm")),
    fetch("game.tar").then((r) => r.arrayBuffer()),
  ]);
  const gameFiles = untar(new Uint8Array(pack));
  const dataDir = new PreopenDirectory("/data", tree(loadStoredData()));
  const print = (level) => (line) => {
    state.log.push(line);
    if (state.log.length > 1000) state.log.shift();
    level(line);
  };
  const fds = [
    new OpenFile(new File([])),
    ConsoleStdout.lineBuffered(print(console.log)),
    ConsoleStdout.lineBuffered(print(console.log)),
    new PreopenDirectory("/game", tree(gameFiles)),
    dataDir,
  ];
  const wasi = new WASI(["kelvarium"], [], fds, { debug: false });
  let memory = null;
  let storageDirty = false;
  let last = null;
  // The module's buffers keep the last frame until the next one is drawn.
  Object.defineProperty(state, "lastFrame", {
    get: () =>
      last && {
        commands: Array.from(new Float32Array(memory.buffer, last.commands, last.count * kCommandFloats)),
        text: decoder.decode(bytes(last.text, last.textLength)),
        view: Array.from(new Float32Array(memory.buffer, last.view, 12)),
      },
  });
  const bytes = (ptr, length) => new Uint8Array(memory.buffer, ptr, length);
  const decoder = new TextDecoder();
  const imports = {
    wasi_snapshot_preview1: wasi.wasiImport,
    kelvarium: {
      load_asset(kind, id, ptr, length) {
        const path = decoder.decode(bytes(ptr, length));
        const data = fileAt(gameFiles, path);
        if (!data) return console.warn(`kelvarium: ${path} is not in the game's files`);
        if (kind === 0) painter.loadPicture(id, data, path);
        if (kind === 1) painter.loadFont(id, data, path);
        if (kind === 2) sound.loadClip(id, data);
      },
      present(commands, count, text, textLength, sounds, soundCount, view) {
        const c = new Float32Array(memory.buffer, commands, count * kCommandFloats);
        const t = bytes(text, textLength);
        const v = new Float32Array(memory.buffer, view, 12);
        painter.draw(c, count, t, v);
        sound.apply(new Float64Array(memory.buffer, sounds, soundCount * kSoundFloats), soundCount);
        // Where the module keeps this frame; copied only when a test asks (see lastFrame).
        last = { commands, count, text, textLength, view };
      },
      storage_changed() {
        storageDirty = true;
      },
    },
  };
  const instance = await WebAssembly.instantiate(module, imports);
  memory = instance.exports.memory;
  wasi.initialize(instance);
  const api = instance.exports;
  const dpr = () => window.devicePixelRatio || 1;
  const fit = () => {
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * dpr()));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * dpr()));
    api.kelv_resize(canvas.width, canvas.height);
  };
  const writeString = (str) => {
    const encoded = new TextEncoder().encode(str).subarray(0, 256);
    bytes(api.kelv_buffer(), encoded.length).set(encoded);
    return encoded.length;
  };
  const persist = () => {
    storageDirty = false;
    storeData(dataDir);
  };

  fit();
  if (api.kelv_start(canvas.width, canvas.height) !== 0) throw new Error("the game cannot start (see the log)");
  window.addEventListener("resize", fit);

  // Pointer positions in canvas pixels.
  const at = (e) => {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * dpr(), (e.clientY - r.top) * dpr()];
  };
  const touchPhase = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 2 };
  for (const type of Object.keys(touchPhase)) {
    canvas.addEventListener(type, (e) => {
      e.preventDefault();
      if (type === "pointerdown") sound.unlock();
      const [x, y] = at(e);
      if (e.pointerType === "mouse") {
        if (type === "pointermove") api.kelv_mouse(-1, 0, x, y);
        else api.kelv_mouse(e.button, type === "pointerdown" ? 1 : 0, x, y);
      } else {
        api.kelv_touch(touchPhase[type], e.pointerId, x, y);
      }
    });
  }
  for (const type of ["keydown", "keyup"]) {
    window.addEventListener(type, (e) => {
      if (e.repeat) return;
      sound.unlock();
      api.kelv_key(writeString(e.key), type === "keydown" ? 1 : 0);
    });
  }
  // The phone's Back key leaves the page through its history: one entry of our own takes it.
  history.pushState({ kelvarium: true }, "");
  window.addEventListener("popstate", () => {
    api.kelv_key(writeString("GoBack"), 1);
    api.kelv_key(writeString("GoBack"), 0);
    history.pushState({ kelvarium: true }, "");
  });
  const suspend = () => {
    api.kelv_suspend();
    persist();
  };
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      api.kelv_focus_lost();
      suspend();
    }
  });
  window.addEventListener("pagehide", suspend);
  window.addEventListener("blur", () => api.kelv_focus_lost());

  state.drawnBounds = (path) => {
    const ptr = api.kelv_drawn_bounds(writeString(path));
    return ptr ? Array.from(new Float32Array(memory.buffer, ptr, 4)) : null;
  };
  state.suspend = suspend;
  state.pictures = painter.pictures;
  state.sound = () => ({
    context: sound.context ? sound.context.state : "none",
    sounding: [...sound.sources.values()].filter((s) => s.node).length,
  });

  let previous = null;
  const frame = (now) => {
    const dt = previous === null ? 1 / 60 : (now - previous) / 1000;
    previous = now;
    const t0 = performance.now();
    api.kelv_frame(dt);
    const spent = performance.now() - t0;
    state.frameMs.push(spent);
    if (state.frameMs.length > 600) state.frameMs.shift();
    state.framesDrawn += 1;
    // From the start of the page load (performance.now() counts from it).
    if (state.firstFrameMs === null) state.firstFrameMs = performance.now();
    if (storageDirty) persist();
    if (api.kelv_quit_requested()) return;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

state.ready = main().catch((e) => {
  state.error = String(e && e.stack ? e.stack : e);
  console.error("kelvarium:", e);
  throw e;
});
