// What the browser tests share: Debian's headless Chromium on a profile of the test's own, the
// page's state as the game publishes it on the canvas, real touch swipes, and the desktop
// build's answers to compare with.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const desktop = path.resolve(root, process.env.RAIL_DESKTOP_BUILD ?? "build/test");
export const pictures = path.join(root, "build/web-test");
export const VIEWPORT = { width: 405, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function launch(profile, extra = []) {
  const args = [...extra, "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args,
  });
}

export function state(page) {
  return page.evaluate(() => ({ ...document.getElementById("canvas").dataset }));
}

export async function waitForState(page, condition, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    // A page that reloads itself (to take a new build) has no state for a moment.
    const now = await state(page).catch((error) => {
      if (/context was destroyed|Cannot find context/.test(error.message)) return {};
      throw error;
    });
    if (condition(now)) return now;
    if (Date.now() > end) assert.fail(`timed out; the page shows ${JSON.stringify(now)}\n${page.lines.join("\n")}`);
    await pause(50);
  }
}

// A page of the game, its console lines collected in `lines`; not yet navigated.
export async function newGamePage(browser, viewport = VIEWPORT) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.lines = [];
  page.on("console", (message) => page.lines.push(message.text()));
  page.on("pageerror", (error) => page.lines.push("pageerror: " + error.message));
  return page;
}

// Waits for the game on `page` to run; a page that stopped fails the test.
export async function started(page) {
  await waitForState(page, (now) => now.ready === "1" || now.stopped !== undefined, 60000);
  assert.equal((await state(page)).stopped, undefined, "the page stopped:\n" + page.lines.join("\n"));
}

export function nextFrames(page, frames = 2) {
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
export async function swipe(page, cdp, direction, viewport = VIEWPORT) {
  const [dx, dy] = { R: [1, 0], L: [-1, 0], U: [0, -1], D: [0, 1] }[direction];
  const from = { x: viewport.width / 2, y: viewport.height / 2 };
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
export function firstLevelSwipes() {
  const levels = JSON.parse(fs.readFileSync(path.join(root, "Content/Levels/levels.json"), "utf8"));
  const out = execFileSync(path.join(desktop, "Tools/level-tool"), ["solve", path.join(root, "Content/Levels", levels[0])], {
    encoding: "utf8",
  });
  const swipes = out.match(/\b[RLUD]\b/g);
  assert.ok(swipes?.length, "level-tool gave no swipes:\n" + out);
  return swipes;
}

// Plays level 1 of a fresh game by touch, the solver's swipes one by one.
export async function playFirstLevel(page, viewport = VIEWPORT) {
  const cdp = await page.createCDPSession();
  for (const [i, direction] of firstLevelSwipes().entries()) {
    await waitForState(page, (now) => now.input === "1" || now.level !== "1");
    assert.equal((await state(page)).level, "1", `the level ended before swipe ${i + 1}`);
    await swipe(page, cdp, direction, viewport);
  }
  return waitForState(page, (now) => now.level === "2" && now.input === "1", 60000);
}

export function desktopAutoplay(levels) {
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
