// Serves the browser build's site folder on the loopback interface only.
//   node web/serve.mjs SITE_DIR [PORT]      (PORT 0 picks a free one; the chosen one is printed)
// Files are gzipped when the browser accepts it, as a web server in front of the game would.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".tar": "application/x-tar",
  ".json": "application/json",
};

export function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const wanted = path.normalize(decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname));
    const file = path.join(root, wanted);
    // Only files inside the site folder, never a path that climbs out of it.
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end("not found");
      return;
    }
    const headers = { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-cache" };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      body = zlib.gzipSync(body, { level: 9 });
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [site, port] = process.argv.slice(2);
  const server = await serve(site, Number(port || 8080));
  console.log(`kelvarium: serving ${site} at http://127.0.0.1:${server.address().port}/`);
}
