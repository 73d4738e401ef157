// The page's code may not grow past its budget unnoticed: a bigger download is every player's
// wait. Raise the figure in App/Page/size-budget.json in the commit that says why it grew.
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { root } from "./browser.mjs";

test("the page's WebAssembly stays within its compressed size budget", () => {
  const budget = JSON.parse(fs.readFileSync(path.join(root, "App/Page/size-budget.json"), "utf8"));
  for (const [name, limits] of Object.entries(budget)) {
    const file = path.join(root, "build/web", name);
    for (const [encoding, suffix] of [["gzip", ".gz"], ["brotli", ".br"]]) {
      const copy = fs.statSync(file + suffix);
      assert.ok(copy.mtimeMs >= fs.statSync(file).mtimeMs, `${name}${suffix} is older than ${name}: run cmake/web-build.sh`);
      assert.ok(
        copy.size <= limits[encoding],
        `${name} is ${copy.size} bytes with ${encoding}, over its budget of ${limits[encoding]} in App/Page/size-budget.json`,
      );
    }
  }
});
