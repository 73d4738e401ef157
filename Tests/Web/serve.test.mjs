// The page's server answers only for files inside its folder, only on loopback.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileFor, startServer } from "../../App/Page/serve.mjs";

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
