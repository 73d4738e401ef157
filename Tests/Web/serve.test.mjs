// The page's server answers only for files inside its folder, only on loopback; it sends the
// build's precompressed copies to a browser that takes them, and tells the leaderboard service
// who is asking.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { acceptedEncodings, fileFor, startServer, targetOf } from "../../App/Page/serve.mjs";

// A raw GET: node's fetch would ask for and undo compression itself.
function get(origin, url, headers = {}) {
  return new Promise((resolve, reject) => {
    http
      .get(origin + url, { headers }, (reply) => {
        const chunks = [];
        reply.on("data", (chunk) => chunks.push(chunk));
        reply.on("end", () => resolve({ status: reply.statusCode, headers: reply.headers, body: Buffer.concat(chunks) }));
      })
      .on("error", reject);
  });
}

async function withPage(files, body) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rail-serve-"));
  const page = path.join(dir, "page");
  fs.mkdirSync(page);
  for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(page, name), content);
  const server = await startServer(page);
  try {
    await body({ dir, page, origin: `http://127.0.0.1:${server.address().port}` });
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

test("request paths resolve inside the page's folder or not at all", () => {
  const root = "/srv/page";
  const cases = [
    ["/", "/srv/page/index.html"],
    ["/rail-puzzle.wasm?v=2", "/srv/page/rail-puzzle.wasm"],
    ["/sub/", "/srv/page/sub/index.html"],
    ["/../etc/passwd", "/srv/page/etc/passwd"], // the URL itself climbs no higher than its root
    ["/%2e%2e/%2e%2e/etc/passwd", "/srv/page/etc/passwd"],
    ["/..%2f..%2fetc%2fpasswd", null], // an escaped slash would climb after decoding
    ["/a%00.html", null],
    ["/%E0%A4%A", null], // a broken escape
    ["//evil.example/x", "/srv/page/x"],
  ];
  for (const [url, expected] of cases) assert.equal(fileFor(root, url), expected, url);
});

test("the server listens on loopback, serves wasm as wasm, and takes a free port when asked for a busy one", async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rail-serve-"));
  fs.writeFileSync(path.join(dir, "index.html"), "<p>page</p>");
  fs.writeFileSync(path.join(dir, "game.wasm"), Buffer.from([0, 97, 115, 109]));
  const first = await startServer(dir);
  const second = await startServer(dir, first.address().port);
  try {
    assert.equal(first.address().address, "127.0.0.1");
    assert.notEqual(second.address().port, first.address().port);
    const origin = `http://127.0.0.1:${first.address().port}`;
    const wasm = await fetch(`${origin}/game.wasm`);
    assert.equal(wasm.headers.get("content-type"), "application/wasm");
    assert.equal((await fetch(`${origin}/`)).status, 200);
    assert.equal((await fetch(`${origin}/missing.js`)).status, 404);
    assert.equal((await fetch(`${origin}/`, { method: "POST" })).status, 400);
  } finally {
    first.close();
    second.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("a symbolic link is followed only while its target stays inside the page's folder", async () => {
  await withPage({ "index.html": "<p>page</p>" }, async ({ dir, page, origin }) => {
    fs.writeFileSync(path.join(dir, "secret.txt"), "not for the page");
    fs.mkdirSync(path.join(dir, "outside"));
    fs.writeFileSync(path.join(dir, "outside", "x.txt"), "not for the page either");
    fs.mkdirSync(path.join(page, "inner"));
    fs.writeFileSync(path.join(page, "inner", "kept.txt"), "kept");
    fs.symlinkSync(path.join(dir, "secret.txt"), path.join(page, "secret.txt"));
    fs.symlinkSync(path.join(dir, "outside"), path.join(page, "linked"));
    fs.symlinkSync("/etc", path.join(page, "etc"));
    fs.symlinkSync("inner/kept.txt", path.join(page, "alias.txt"));
    // A compressed copy that leads out is not taken either.
    fs.writeFileSync(path.join(page, "app.js"), "plain");
    fs.symlinkSync(path.join(dir, "secret.txt"), path.join(page, "app.js.gz"));
    for (const url of ["/secret.txt", "/linked/x.txt", "/etc/passwd", "/etc/hostname"]) {
      const reply = await get(origin, url);
      assert.equal(reply.status, 404, url);
      assert.ok(!reply.body.toString().includes("not for the page"), url);
    }
    assert.equal((await get(origin, "/alias.txt")).body.toString(), "kept");
    const script = await get(origin, "/app.js", { "accept-encoding": "gzip" });
    assert.equal(script.headers["content-encoding"], undefined);
    assert.equal(script.body.toString(), "plain");
  });
});

test("the encodings a browser takes, q=0 refusing one", () => {
  const cases = [
    ["", []],
    ["gzip, deflate, br", ["gzip", "deflate", "br"]],
    ["br;q=1.0, gzip;q=0.8", ["br", "gzip"]],
    ["gzip;q=0, br", ["br"]],
    ["BR; q=0.000", []],
    ["identity", ["identity"]],
  ];
  for (const [header, expected] of cases) assert.deepEqual([...acceptedEncodings(header)].sort(), expected.sort(), header);
});

test("precompressed copies go out with their encoding, Vary, and a tag a revalidation answers with 304", async () => {
  const text = "const board = [" + "1, 2, 3, ".repeat(500) + "];";
  await withPage(
    { "game.js": text, "game.js.gz": zlib.gzipSync(text), "game.js.br": zlib.brotliCompressSync(text), "plain.txt": "p" },
    async ({ page, origin }) => {
      const cases = [
        ["gzip, deflate, br", "br", (b) => zlib.brotliDecompressSync(b)],
        ["gzip", "gzip", (b) => zlib.gunzipSync(b)],
        ["br;q=0, gzip", "gzip", (b) => zlib.gunzipSync(b)],
        ["", undefined, (b) => b],
      ];
      for (const [accept, encoding, decode] of cases) {
        const reply = await get(origin, "/game.js", { "accept-encoding": accept });
        assert.equal(reply.status, 200, accept);
        assert.equal(reply.headers["content-encoding"], encoding, accept);
        assert.equal(reply.headers.vary, "Accept-Encoding", accept);
        assert.equal(reply.headers["content-type"], "text/javascript; charset=utf-8", accept);
        assert.equal(reply.headers["cache-control"], "no-cache", accept);
        assert.equal(Number(reply.headers["content-length"]), reply.body.length, accept);
        assert.equal(decode(reply.body).toString(), text, accept);
        const again = await get(origin, "/game.js", { "accept-encoding": accept, "if-none-match": reply.headers.etag });
        assert.equal(again.status, 304, accept);
        assert.equal(again.body.length, 0, accept);
      }
      const br = await get(origin, "/game.js", { "accept-encoding": "br" });
      const gz = await get(origin, "/game.js", { "accept-encoding": "gzip" });
      assert.notEqual(br.headers.etag, gz.headers.etag, "each encoding has its own tag");
      assert.equal((await get(origin, "/plain.txt", { "accept-encoding": "gzip" })).headers.vary, undefined);

      // A file rebuilt after its copies were written goes out as it is now, not as they were.
      const later = new Date(Date.now() + 5000);
      fs.writeFileSync(path.join(page, "game.js"), "rebuilt");
      fs.utimesSync(path.join(page, "game.js"), later, later);
      const fresh = await get(origin, "/game.js", { "accept-encoding": "gzip, br" });
      assert.equal(fresh.headers["content-encoding"], undefined);
      assert.equal(fresh.body.toString(), "rebuilt");
    },
  );
});

test("requests forwarded to the leaderboard service carry the browser's address, never the browser's own claim", async () => {
  const seen = [];
  const service = http.createServer((request, response) => {
    seen.push({ url: request.url, forwarded: request.headers["x-forwarded-for"], cookie: request.headers.cookie });
    response.writeHead(200, { "Content-Type": "application/json" });
    response.end("{}");
  });
  await new Promise((resolve) => service.listen(0, "127.0.0.1", resolve));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rail-serve-"));
  const server = await startServer(dir, 0, `http://127.0.0.1:${service.address().port}`);
  try {
    const origin = `http://127.0.0.1:${server.address().port}`;
    const plain = await get(origin, "/lb/code/json");
    const forged = await get(origin, "/avatars/a.png", { "x-forwarded-for": "203.0.113.9", cookie: "k=v" });
    assert.equal(plain.status, 200);
    assert.equal(plain.headers["cache-control"], "no-store");
    assert.equal(forged.status, 200);
    assert.deepEqual(seen, [
      { url: "/lb/code/json", forwarded: "127.0.0.1", cookie: undefined },
      { url: "/avatars/a.png", forwarded: "127.0.0.1", cookie: undefined },
    ]);
  } finally {
    server.close();
    service.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("a service path the browser would fold is forwarded as the game wrote it", () => {
  const cases = [
    [{ "x-rail-path": "/lb/code/add/%2E%2E/5" }, "/lb/code/5", "/lb/code/add/%2E%2E/5"],
    [{ "x-rail-path": "/avatars/%2E.png" }, "/avatars/.png", "/avatars/%2E.png"],
    [{ "x-rail-path": "/etc/passwd" }, "/lb/code/5", "/lb/code/5"],
    [{ "x-rail-path": "/lb/code/add/a b/5" }, "/lb/code/5", "/lb/code/5"],
    [{}, "/lb/code/json", "/lb/code/json"],
  ];
  for (const [headers, url, expected] of cases) assert.equal(targetOf({ headers, url }), expected, JSON.stringify(headers));
});
