// Serves the built page on the loopback interface only and prints its address; with a service
// address, the leaderboard's requests (/lb/…, /avatars/…) go on to it, so the page reaches it
// from its own origin. A file's precompressed copy (FILE.br, FILE.gz, written by the page's
// build) goes out in its place to a browser that takes that encoding.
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
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
};

// Best first: brotli is the smaller where both are there.
const ENCODINGS = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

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
  return inside(root, file) ? file : null;
}

function inside(root, file) {
  return file === root || file.startsWith(root + path.sep);
}

// The encodings an Accept-Encoding header takes, by name; "q=0" refuses one.
export function acceptedEncodings(header = "") {
  const taken = new Set();
  for (const part of header.split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";");
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// A regular file whose real place (every symbolic link followed) is inside `realRoot`, with its
// stat; null for anything else. A link may point anywhere in the folder, never out of it.
async function regularFileInside(realRoot, file) {
  try {
    const real = await fs.promises.realpath(file);
    if (!inside(realRoot, real)) return null;
    const stat = await fs.promises.stat(real);
    return stat.isFile() ? { path: real, stat } : null;
  } catch {
    return null;
  }
}

// What goes out for `file`: its best precompressed copy the browser takes, if that copy is not
// older than the file (a stale copy would serve an earlier build), else the file itself.
async function variantFor(realRoot, file, accepted) {
  const plain = await regularFileInside(realRoot, file);
  if (!plain) return null;
  for (const [encoding, suffix] of ENCODINGS) {
    if (!accepted.has(encoding)) continue;
    const copy = await regularFileInside(realRoot, file + suffix);
    if (copy && copy.stat.mtimeMs >= plain.stat.mtimeMs) return { ...copy, encoding, compressed: true };
  }
  const compressed = (await Promise.all(ENCODINGS.map(([, suffix]) => regularFileInside(realRoot, file + suffix)))).some(Boolean);
  return { ...plain, encoding: null, compressed };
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

// The browser folds a path segment of dots alone (a player named "..") into the one before it,
// so the game's fetch sends such a path as written in X-Rail-Path; it is taken only as another
// path to the service, in plain characters.
export function targetOf(request) {
  const written = request.headers["x-rail-path"];
  return typeof written === "string" && SERVICE_PATHS.test(written) && /^[!-~]+$/.test(written) ? written : request.url;
}

// Every player reaches the service from this server's address, so the service is told whose
// request it is; what the browser itself claims there is never passed on.
function forward(service, request, response) {
  const peer = (request.socket.remoteAddress ?? "").replace(/^::ffff:/, "");
  const upstream = http.request(
    { host: service.hostname.replace(/^\[|\]$/g, ""), port: service.port || 80, path: targetOf(request), method: request.method,
      headers: { accept: request.headers.accept ?? "*/*", "x-forwarded-for": peer }, timeout: 10000 },
    (reply) => {
      response.writeHead(reply.statusCode ?? 502, {
        "Content-Type": reply.headers["content-type"] ?? "application/octet-stream",
        "Cache-Control": "no-store",
      });
      reply.pipe(response);
    },
  );
  upstream.on("timeout", () => upstream.destroy(new Error("timed out")));
  upstream.on("error", () => {
    if (!response.headersSent) response.writeHead(502, { "Content-Type": "text/plain", "Cache-Control": "no-store" });
    response.end("the leaderboard service does not answer\n");
  });
  upstream.end();
}

async function serveFile(realRoot, request, response) {
  const file = request.method === "GET" || request.method === "HEAD" ? fileFor(realRoot, request.url) : null;
  const variant = file && (await variantFor(realRoot, file, acceptedEncodings(request.headers["accept-encoding"])));
  if (!variant) {
    response.writeHead(file ? 404 : 400, { "Content-Type": "text/plain" });
    response.end(file ? "not found\n" : "bad request\n");
    return;
  }
  const { stat, encoding } = variant;
  // The names stay the same from build to build: a browser asks again each time, and the
  // answer is a short 304 while the file is unchanged.
  const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? "-" + encoding : ""}"`;
  const headers = {
    "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
    "Cache-Control": "no-cache",
    ETag: tag,
  };
  if (variant.compressed) headers.Vary = "Accept-Encoding";
  if (encoding) headers["Content-Encoding"] = encoding;
  if (request.headers["if-none-match"] === tag) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  headers["Content-Length"] = stat.size;
  response.writeHead(200, headers);
  if (request.method === "HEAD") response.end();
  else fs.createReadStream(variant.path).pipe(response);
}

export async function startServer(dir, port = 0, serviceAddress = null) {
  const realRoot = await fs.promises.realpath(path.resolve(dir));
  const service = serviceFor(serviceAddress);
  const server = http.createServer((request, response) => {
    if (service && request.method === "GET" && SERVICE_PATHS.test(request.url)) {
      forward(service, request, response);
      return;
    }
    serveFile(realRoot, request, response).catch(() => {
      if (!response.headersSent) response.writeHead(500, { "Content-Type": "text/plain" });
      response.end();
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
