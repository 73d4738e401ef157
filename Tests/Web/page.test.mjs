// Plays the web build in Debian's headless Chromium: the page must start, take real touch
// swipes, pay the level's coins, send them to the leaderboard service behind its own origin,
// draw the board, and keep the saves across a reload and a browser restart; ?autoplay must print
// what the desktop's --autoplay prints.
//
// Needs build/web/ (./play --web --no-serve) and the desktop tools of build/test (./test),
// or RAIL_DESKTOP_BUILD naming another desktop build folder.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";
import { startServer } from "../../App/Page/serve.mjs";
import { boardShare } from "./picture.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const desktop = path.resolve(root, process.env.RAIL_DESKTOP_BUILD ?? "build/test");
const pictures = path.join(root, "build/web-test");
const VIEWPORT = { width: 405, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

const PLAYER = "网页玩家";
let server, origin, profile, browser, leaderboard;

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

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

async function launch() {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args,
  });
}

// A page of the game; console lines collected, failures of the page itself fail the test.
async function open(query = "") {
  const page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  page.lines = [];
  page.on("console", (message) => page.lines.push(message.text()));
  page.on("pageerror", (error) => page.lines.push("pageerror: " + error.message));
  await page.goto(`${origin}/${query}`);
  await waitForState(page, (state) => state.ready === "1" || state.stopped !== undefined, 60000);
  assert.equal((await state(page)).stopped, undefined, "the page stopped:\n" + page.lines.join("\n"));
  return page;
}

function state(page) {
  return page.evaluate(() => ({ ...document.getElementById("canvas").dataset }));
}

async function waitForState(page, condition, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const now = await state(page);
    if (condition(now)) return now;
    if (Date.now() > end) assert.fail(`timed out; the page shows ${JSON.stringify(now)}\n${page.lines.join("\n")}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

function nextFrames(page, frames = 2) {
  return page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const step = () => (count-- > 0 ? requestAnimationFrame(step) : resolve());
        step();
      }),
    frames,
  );
}

// One finger dragged from the middle of the page, a frame per step, through the real touch
// input of the browser.
async function swipe(page, cdp, direction) {
  const [dx, dy] = { R: [1, 0], L: [-1, 0], U: [0, -1], D: [0, 1] }[direction];
  const from = { x: VIEWPORT.width / 2, y: VIEWPORT.height / 2 };
  const point = (t) => [{ x: from.x + dx * 120 * t, y: from.y + dy * 120 * t, id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
  await nextFrames(page);
  for (let step = 1; step <= 4; ++step) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(step / 4) });
    await nextFrames(page);
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await nextFrames(page);
}

// The desktop's own answers: the move solver's swipes for the first level, and autoplay's lines.
function firstLevelSwipes() {
  const levels = JSON.parse(fs.readFileSync(path.join(root, "Content/Levels/levels.json"), "utf8"));
  const out = execFileSync(path.join(desktop, "Tools/level-tool"), ["solve", path.join(root, "Content/Levels", levels[0])], {
    encoding: "utf8",
  });
  const swipes = out.match(/\b[RLUD]\b/g);
  assert.ok(swipes?.length, "level-tool gave no swipes:\n" + out);
  return swipes;
}

function desktopAutoplay(levels) {
  const saves = fs.mkdtempSync(path.join(os.tmpdir(), "rail-web-desktop-"));
  try {
    const out = execFileSync(path.join(desktop, "App/rail-puzzle"), ["--autoplay", String(levels), "--save-dir", saves], {
      encoding: "utf8",
      env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" },
    });
    return out.split("\n").filter((line) => line.startsWith("level "));
  } finally {
    fs.rmSync(saves, { recursive: true, force: true });
  }
}

before(async () => {
  assert.ok(fs.existsSync(path.join(root, "build/web/index.html")), "no page in build/web/: run ./play --web --no-serve");
  leaderboard = await startLeaderboard();
  server = await startServer(path.join(root, "build/web"), 0, leaderboard.origin);
  origin = `http://127.0.0.1:${server.address().port}`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), "rail-web-profile-"));
  fs.mkdirSync(pictures, { recursive: true });
  browser = await launch();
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
  assert.deepEqual(await state(page), { ready: "1", level: "1", coins: "0", input: "1" });
  const cdp = await page.createCDPSession();

  await t.test("the solver's swipes solve the board", async () => {
    for (const [i, direction] of swipes.entries()) {
      await waitForState(page, (now) => now.input === "1" || now.level !== "1");
      assert.equal((await state(page)).level, "1", `the level ended before swipe ${i + 1}`);
      await swipe(page, cdp, direction);
    }
    const done = await waitForState(page, (now) => now.level === "2" && now.input === "1", 60000);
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
    browser = await launch();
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
  const page = await open("?fresh&autoplay=2");
  await waitForState(page, (now) => now.level === "3" || now.stopped !== undefined, 120000);
  assert.deepEqual(
    page.lines.filter((line) => line.startsWith("level ")),
    expected,
  );
});
