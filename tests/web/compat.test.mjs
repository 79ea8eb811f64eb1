// The wasm build's path and number stand-ins (web/compat), run as their own small program under
// node's WASI with a scratch folder. Needs the web build (scripts/web test makes it).
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { WASI } from "node:wasi";

const build = process.env.KELV_WEB_BUILD || path.join(path.dirname(fileURLToPath(import.meta.url)), "../../build/web");

test("the wasm stand-ins answer as the full library does", async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "kelv-compat-"));
  const out = path.join(scratch, "out.txt");
  const fd = fs.openSync(out, "w");
  try {
    const wasi = new WASI({ version: "preview1", preopens: { "/scratch": scratch }, stdout: fd, returnOnExit: true });
    const module = await WebAssembly.compile(fs.readFileSync(path.join(build, "compat_check.wasm")));
    const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
    const status = wasi.start(instance);
    fs.closeSync(fd);
    const report = fs.readFileSync(out, "utf8");
    assert.equal(status, 0, report);
    assert.match(report, /^0 failed$/m);
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
