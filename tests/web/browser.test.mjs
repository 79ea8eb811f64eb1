// The browser build in Debian's chromium as a phone: the keypad solved by touch, the solved safe
// still open after a reload, and the page's pixels against the pictures its draw list placed.
// Needs the site built first (scripts/web test does both).
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { openPhone, settle, touch, drawn } from "../../web/browser.mjs";

const site = process.env.KELV_WEB_SITE || path.join(path.dirname(fileURLToPath(import.meta.url)), "../../build/web/site");

test("the phone solves the keypad by touch and finds the safe open after a reload", { timeout: 120000 }, async () => {
  const phone = await openPhone(site);
  try {
    const { page } = phone;
    await page.goto(phone.url);
    await settle(page, 20);
    assert.equal(await drawn(page, "Canvas/Room/SafeClosed"), true, "the room starts with the safe closed");
    assert.equal(await drawn(page, "Canvas/Room/SafeOpen"), false);
    const sound = () => page.evaluate(() => window.kelvarium.sound());
    assert.equal((await sound()).context, "none", "no sound before the first touch, as browsers require");

    await touch(page, "Canvas/Room/SafeClosed");
    assert.equal(await drawn(page, "Canvas/KeypadCloseup/Enter"), true, "a touch on the safe opens its keypad");
    await settle(page, 10);
    const afterTouch = await sound();
    assert.equal(afterTouch.context, "running");
    assert.ok(afterTouch.sounding >= 1, "the room's music and ambience play once sound is allowed");
    for (const key of ["Key0", "Key4", "Key1", "Key5", "Enter"]) await touch(page, `Canvas/KeypadCloseup/${key}`);
    const text = await page.evaluate(() => window.kelvarium.lastFrame.text);
    assert.match(text, /success/, "the code on the wall clock is accepted");
    await touch(page, "Canvas/KeypadCloseup/Back");
    assert.equal(await drawn(page, "Canvas/Room/SafeOpen"), true, "the safe is open");
    assert.equal(await drawn(page, "Canvas/Room/SafeClosed"), false);

    await page.reload();
    await settle(page, 30);
    assert.equal(await drawn(page, "Canvas/Room/SafeOpen"), true, "after a reload the safe is still open");
    assert.equal(await drawn(page, "Canvas/Room/SafeClosed"), false);
    assert.deepEqual(phone.errors, []);
  } finally {
    await phone.close();
  }
});

test("a key pressed on the page reaches the game", { timeout: 120000 }, async () => {
  const phone = await openPhone(site);
  try {
    const { page } = phone;
    await page.goto(phone.url);
    await settle(page, 20);
    const shown = async () => /clock strikes/.test(await page.evaluate(() => window.kelvarium.lastFrame.text));
    await touch(page, "Canvas/Room/Clock");
    assert.equal(await shown(), true, "the clock's cutscene shows its line");
    await page.keyboard.press("Space");
    await settle(page, 4);
    assert.equal(await shown(), false, "the space key ends the cutscene at once");
  } finally {
    await phone.close();
  }
});

test("the page shows each picture of the room where its draw list put it", { timeout: 120000 }, async () => {
  const phone = await openPhone(site);
  try {
    const { page } = phone;
    await page.goto(phone.url);
    await settle(page, 20);
    const shot = await page.screenshot({ encoding: "base64" });
    // Probes as the window tests take them: on upright pictures, where no later quad or text
    // covers them and the picture is opaque and even around the source pixel.
    const result = await page.evaluate(async (png) => {
      const k = window.kelvarium;
      const { commands, view } = k.lastFrame;
      const [, , scale, ox, oy] = view;
      const pixels = async (source) => {
        const canvas = new OffscreenCanvas(source.width, source.height);
        const ctx = canvas.getContext("2d");
        ctx.drawImage(source, 0, 0);
        const data = ctx.getImageData(0, 0, source.width, source.height).data;
        return (x, y) => {
          x = Math.min(Math.max(x, 0), source.width - 1);
          y = Math.min(Math.max(y, 0), source.height - 1);
          const i = (y * source.width + x) * 4;
          return [data[i], data[i + 1], data[i + 2], data[i + 3]];
        };
      };
      const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
      const screen = await pixels(await createImageBitmap(new Blob([bytes], { type: "image/png" })));
      const distance = (a, b) => Math.max(...[0, 1, 2].map((i) => Math.abs(a[i] - b[i])));
      const n = commands.length / 22;
      const bounds = (i) => {
        const c = commands.slice(i * 22 + 10, i * 22 + 18);
        const xs = [c[0], c[2], c[4], c[6]], ys = [c[1], c[3], c[5], c[7]];
        return { x0: Math.min(...xs), y0: Math.min(...ys), x1: Math.max(...xs), y1: Math.max(...ys) };
      };
      const inside = (b, x, y) => x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
      const failures = [];
      let picturesProbed = 0, backgroundProbed = false;
      for (let i = 0; i < n; ++i) {
        const c = commands.slice(i * 22, (i + 1) * 22);
        const upright = c[11] === c[13] && c[10] === c[16] && c[12] > c[10] && c[17] > c[11];
        if (c[0] !== 0 || c[1] < 0 || !upright || !k.pictures.has(c[1])) continue;
        const picture = k.pictures.get(c[1]);
        const at = await pixels(picture);
        const steady = (x, y) => {
          const p = at(x, y);
          if (p[3] !== 255) return false;
          for (let dy = -2; dy <= 2; ++dy) for (let dx = -2; dx <= 2; ++dx) if (distance(at(x + dx, y + dy), p) > 6) return false;
          return true;
        };
        const b = bounds(i);
        const sw = c[4] > 0 ? c[4] : picture.width, sh = c[5] > 0 ? c[5] : picture.height;
        let probes = 0;
        for (let y = b.y0 + 3; y < b.y1 - 3 && probes < 3; y += 9) {
          for (let x = b.x0 + 3; x < b.x1 - 3 && probes < 3; x += 9) {
            let covered = false;
            for (let j = i + 1; j < n && !covered; ++j) covered = inside(bounds(j), x, y);
            if (covered) continue;
            const sx = Math.floor(c[2] + ((x + 0.5 - b.x0) * sw) / (b.x1 - b.x0));
            const sy = Math.floor(c[3] + ((y + 0.5 - b.y0) * sh) / (b.y1 - b.y0));
            if (!steady(sx, sy)) continue;
            const expected = at(sx, sy).map((v, ch) => (ch < 3 ? Math.round(v * c[6 + ch]) : v));
            const got = screen(Math.floor(ox + (x + 0.5) * scale), Math.floor(oy + (y + 0.5) * scale));
            if (distance(got, expected) > 8) failures.push(`picture ${c[1]} at ${x},${y}: ${got} expected ${expected}`);
            ++probes;
          }
        }
        if (probes === 0) continue;
        ++picturesProbed;
        backgroundProbed ||= b.x1 - b.x0 >= view[5] && b.y1 - b.y0 >= view[6];
      }
      return { failures, picturesProbed, backgroundProbed };
    }, shot);
    assert.deepEqual(result.failures, []);
    assert.ok(result.backgroundProbed, "the room's background was not visible anywhere");
    assert.ok(result.picturesProbed >= 3, `only ${result.picturesProbed} pictures were probed`);
  } finally {
    await phone.close();
  }
});
