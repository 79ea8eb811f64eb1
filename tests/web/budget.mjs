// The browser build's budget: what a phone downloads (raw and gzipped, as web/serve.mjs sends
// it), the time from navigation to the first frame drawn, and the module's time per frame in
// the idle room, in Debian's chromium headless as a phone. Prints one line per figure.
//   node tests/web/budget.mjs SITE_DIR
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { openPhone, settle } from "../../web/browser.mjs";

const site = process.argv[2] || "build/web/site";
const kib = (n) => `${(n / 1024).toFixed(0)} KiB`;

let raw = 0, gzipped = 0;
for (const name of ["index.html", "kelvarium.js", "kelvarium.wasm", "game.tar", ...fs.readdirSync(path.join(site, "wasi")).map((f) => `wasi/${f}`)]) {
  const bytes = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  if (name === "kelvarium.wasm" || name === "game.tar") console.log(`${name}: ${kib(bytes.length)} (${kib(packed)} gzipped)`);
}
console.log(`download in all: ${kib(raw)} (${kib(gzipped)} gzipped)`);

const phone = await openPhone(site);
try {
  const starts = [];
  for (let run = 0; run < 3; ++run) {
    await phone.page.goto(phone.url);
    await settle(phone.page, 5);
    starts.push(await phone.page.evaluate(() => window.kelvarium.firstFrameMs));
  }
  starts.sort((a, b) => a - b);
  console.log(`time to first frame: ${starts[1].toFixed(0)} ms (median of 3 loads; ${starts.map((s) => s.toFixed(0)).join(", ")})`);
  // The idle room: the module's own time per frame over 300 frames (the page's drawing included).
  await settle(phone.page, 60);
  const before = await phone.page.evaluate(() => window.kelvarium.framesDrawn);
  await settle(phone.page, 300);
  const times = await phone.page.evaluate((n) => window.kelvarium.frameMs.slice(-n), 300);
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(`idle frame time: median ${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms (${times.length} frames after ${before})`);
} finally {
  await phone.close();
}
