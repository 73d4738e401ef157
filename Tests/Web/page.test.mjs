// Plays the web build in Debian's headless Chromium: the page must start, take real touch
// swipes, pay the level's coins, send them to the leaderboard service behind its own origin,
// draw the board, and keep the saves across a reload and a browser restart; ?autoplay must print
// what the desktop's --autoplay prints.
//
// Needs build/web/ (./play --web --no-serve) and the desktop tools of build/test (./test),
// or RAIL_DESKTOP_BUILD naming another desktop build folder.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startServer } from "../../App/Page/serve.mjs";
import {
  root, desktop, pictures, pause, launch, state, waitForState, newGamePage, started, nextFrames,
  firstLevelSwipes, playFirstLevel, desktopAutoplay,
} from "./browser.mjs";
import { boardShare } from "./picture.mjs";

const PLAYER = "网页玩家";
let server, origin, profile, browser, leaderboard;

// Our leaderboard service on a free loopback port, as ./play --web starts it.
async function startLeaderboard() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "rail-web-leaderboard-"));
  const settings = path.join(root, "Content/Settings/deployment.json");
  const announce = path.join(dir, "deployment.json");
  const child = spawn(
    path.join(desktop, "Tools/leaderboard-service"),
    ["--settings", settings, "--port", "0", "--db", path.join(dir, "scores.db"), "--announce", announce],
    { stdio: "ignore", env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } },
  );
  for (let i = 0; i < 400; ++i, await pause(25)) {
    try {
      const url1 = JSON.parse(fs.readFileSync(announce, "utf8")).url1;
      const { publicCode_skll } = JSON.parse(fs.readFileSync(settings, "utf8"));
      return { child, dir, origin: new URL(url1).origin, table: `/lb/${publicCode_skll}/json` };
    } catch {
      // not written yet
    }
  }
  child.kill();
  assert.fail("the leaderboard service did not start");
}

async function table() {
  const reply = await fetch(origin + leaderboard.table);
  assert.equal(reply.status, 200);
  return (await reply.json()).dreamlo.leaderboard.entry;
}

// A page of the game, started; console lines collected, failures of the page itself fail the test.
async function open(query = "") {
  const page = await newGamePage(browser);
  await page.goto(`${origin}/${query}`);
  await started(page);
  return page;
}

before(async () => {
  assert.ok(fs.existsSync(path.join(root, "build/web/index.html")), "no page in build/web/: run ./play --web --no-serve");
  leaderboard = await startLeaderboard();
  server = await startServer(path.join(root, "build/web"), 0, leaderboard.origin);
  origin = `http://127.0.0.1:${server.address().port}`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "rail-web-profile-"));
  fs.mkdirSync(pictures, { recursive: true });
  browser = await launch(profile);
});

after(async () => {
  await browser?.close();
  server?.close();
  leaderboard?.child.kill();
  if (leaderboard) fs.rmSync(leaderboard.dir, { recursive: true, force: true });
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

test("level 1 played by touch completes, pays its coins, reaches the leaderboard, draws the board and stays saved", async (t) => {
  const swipes = firstLevelSwipes();
  const [expected] = desktopAutoplay(1);
  const [, coins] = expected.match(/coins (\d+)$/);
  assert.match(expected, new RegExp(`^level 1 moves ${swipes.length} coins \\d+$`));

  const page = await open(`?fresh&name=${encodeURIComponent(PLAYER)}`);
  assert.deepEqual(await state(page), { ready: "1", language: "en", level: "1", coins: "0", input: "1" });

  await t.test("the solver's swipes solve the board", async () => {
    const done = await playFirstLevel(page);
    assert.equal(done.coins, coins, "coins after the first level");
  });

  await t.test("the balance reached the leaderboard through the page's own origin", async () => {
    let entries = [];
    for (let i = 0; i < 100 && !entries.some((e) => e.name === PLAYER); ++i, await pause(50)) entries = await table();
    assert.deepEqual(entries, [{ name: PLAYER, score: coins }]);
  });

  await t.test("the picture holds the board", async () => {
    // The new board rises into place before it stands still.
    await nextFrames(page, 90);
    const file = path.join(pictures, "level-2-start.png");
    await page.screenshot({ path: file });
    const share = await boardShare(page, file);
    assert.ok(share.tiles > 0.03, `tile colour covers ${share.tiles} of the picture`);
    assert.ok(share.ground > 0.1, `ground colour covers ${share.ground} of the picture`);
  });

  await t.test("a reload goes on at the saved level", async () => {
    // Let the last write-back finish: it runs between frames, off the game's clock.
    await nextFrames(page, 10);
    await page.goto(origin + "/");
    const now = await waitForState(page, (s) => s.ready === "1" && s.level !== undefined, 60000);
    assert.equal(now.level, "2");
    assert.equal(now.coins, coins);
  });

  await t.test("so does a new browser on the same profile", async () => {
    await nextFrames(page, 10);
    await browser.close();
    browser = await launch(profile);
    const again = await open();
    assert.equal((await state(again)).level, "2");
  });

  await t.test("the page logged no errors, WebGL's own included", async () => {
    const errors = page.lines.filter((line) => /error|stopped|GL_INVALID|WebGL|\[Leaderboard\]/i.test(line));
    assert.deepEqual(errors, []);
  });
});

test("?autoplay prints the desktop's lines", async () => {
  const expected = desktopAutoplay(2);
  assert.equal(expected.length, 2, "the desktop's autoplay printed " + JSON.stringify(expected));
  // A name the browser's URL rules would fold away reaches the board as itself.
  const page = await open("?fresh&autoplay=2&name=..");
  await waitForState(page, (now) => now.level === "3" || now.stopped !== undefined, 120000);
  assert.deepEqual(
    page.lines.filter((line) => line.startsWith("level ")),
    expected,
  );
  const [, coins] = expected[1].match(/coins (\d+)$/);
  let entries = [];
  for (let i = 0; i < 100 && !entries.some((e) => e.name === ".." && e.score === coins); ++i, await pause(50)) entries = await table();
  assert.ok(entries.some((e) => e.name === ".." && e.score === coins), JSON.stringify(entries));
});
