// Debian's chromium, headless, as a phone (390 x 844 CSS pixels, 3 device pixels each, touch),
// for the browser tests and the budget script. No browser is downloaded: the driver is pointed
// at /usr/bin/chromium (KELV_CHROMIUM overrides).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

export const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export async function openPhone(site) {
  const server = await serve(site, 0);
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "kelv-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${userDataDir}`,
  ];
  // The sandbox needs user namespaces that root does not get here.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.KELV_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    protocolTimeout: 60000,
  });
  const page = await browser.newPage();
  await page.emulate({
    viewport: kPhone,
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
  });
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const close = async () => {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return { browser, page, url, errors, close };
}

// Waits until the game has drawn `frames` more frames with every picture and font decoded.
export async function settle(page, frames = 10) {
  await page.waitForFunction(() => window.kelvarium && (window.kelvarium.error || window.kelvarium.lastFrame), {
    timeout: 30000,
  });
  const error = await page.evaluate(() => window.kelvarium.error);
  if (error) throw new Error(`the page failed: ${error}`);
  const start = await page.evaluate(() => window.kelvarium.framesDrawn);
  await page.waitForFunction(
    (until) => window.kelvarium.framesDrawn >= until && window.kelvarium.assetsPending === 0,
    { timeout: 30000 },
    start + frames,
  );
}

// The centre of where a scene object was drawn, in CSS pixels of the page; null if not drawn.
export async function centreOf(page, objectPath) {
  return page.evaluate((p) => {
    const b = window.kelvarium.drawnBounds(p);
    if (!b) return null;
    const [, , scale, ox, oy] = window.kelvarium.lastFrame.view;
    const dpr = window.devicePixelRatio;
    return { x: (ox + (b[0] + b[2] / 2) * scale) / dpr, y: (oy + (b[1] + b[3] / 2) * scale) / dpr };
  }, objectPath);
}

export async function drawn(page, objectPath) {
  return page.evaluate((p) => window.kelvarium.drawnBounds(p) !== null, objectPath);
}

// A touch on the object, then a few frames for the game to take it.
export async function touch(page, objectPath) {
  const at = await centreOf(page, objectPath);
  if (!at) throw new Error(`${objectPath} is not drawn`);
  await page.touchscreen.tap(at.x, at.y);
  await settle(page, 4);
}
