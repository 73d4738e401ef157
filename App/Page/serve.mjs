// Serves the built page on the loopback interface only and prints its address.
// usage: node serve.mjs DIR [PORT]   (PORT 0, the default, takes any free one)
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
};

// Resolves a request path inside `root`, or null for anything that would leave it.
export function fileFor(root, url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, "http://localhost").pathname);
  } catch {
    return null;
  }
  if (pathname.includes("\0")) return null;
  const file = path.resolve(root, "." + (pathname.endsWith("/") ? pathname + "index.html" : pathname));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

export function startServer(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    const file = request.method === "GET" || request.method === "HEAD" ? fileFor(root, request.url) : null;
    fs.stat(file ?? "", (error, stat) => {
      if (!file || error || !stat.isFile()) {
        response.writeHead(file ? 404 : 400, { "Content-Type": "text/plain" });
        response.end(file ? "not found\n" : "bad request\n");
        return;
      }
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache",
      });
      if (request.method === "HEAD") response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", (error) => {
      // A port asked for but taken: any free one rather than none.
      if (error.code === "EADDRINUSE" && port !== 0) resolve(startServer(dir, 0));
      else reject(error);
    });
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await startServer(dir, Number(port ?? 0));
  console.log(`rail-puzzle: the game is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
