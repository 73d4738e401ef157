// Serves the built page on the loopback interface only and prints its address; with a service
// address, the leaderboard's requests (/lb/…, /avatars/…) go on to it, so the page reaches it
// from its own origin.
// usage: node serve.mjs DIR [PORT [SERVICE]]   (PORT 0, the default, takes any free one;
//        SERVICE like http://127.0.0.1:47017, loopback only)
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

const SERVICE_PATHS = /^\/(lb|avatars)\//;

// The service must be on this machine: the page's origin lends it no further reach.
export function serviceFor(address) {
  if (!address) return null;
  const url = new URL(address);
  if (url.protocol !== "http:" || !["127.0.0.1", "localhost", "[::1]"].includes(url.hostname)) {
    throw new Error(`the service must be an http address on loopback, not ${address}`);
  }
  return url;
}

function forward(service, request, response) {
  const upstream = http.request(
    { host: service.hostname.replace(/^\[|\]$/g, ""), port: service.port || 80, path: request.url, method: request.method,
      headers: { accept: request.headers.accept ?? "*/*" }, timeout: 10000 },
    (reply) => {
      response.writeHead(reply.statusCode ?? 502, {
        "Content-Type": reply.headers["content-type"] ?? "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      reply.pipe(response);
    },
  );
  upstream.on("timeout", () => upstream.destroy(new Error("timed out")));
  upstream.on("error", () => {
    if (!response.headersSent) response.writeHead(502, { "Content-Type": "text/plain" });
    response.end("the leaderboard service does not answer\n");
  });
  upstream.end();
}

export function startServer(dir, port = 0, serviceAddress = null) {
  const root = path.resolve(dir);
  const service = serviceFor(serviceAddress);
  const server = http.createServer((request, response) => {
    if (service && request.method === "GET" && SERVICE_PATHS.test(request.url)) {
      forward(service, request, response);
      return;
    }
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
      if (error.code === "EADDRINUSE" && port !== 0) resolve(startServer(dir, 0, serviceAddress));
      else reject(error);
    });
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port, service] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node serve.mjs DIR [PORT [SERVICE]]");
    process.exit(2);
  }
  const server = await startServer(dir, Number(port ?? 0), service);
  console.log(`rail-puzzle: the game is at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
