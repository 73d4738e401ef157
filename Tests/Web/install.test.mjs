// The page as a phone's home-screen app, in headless Chromium on a copy of build/web/ of the
// test's own: installable with its icons, a loading screen whose bar follows the download,
// offline play after one visit with the saves kept, a new build taking the cache whole, the
// safe-area layout at a notched size, and the page back from the background. Measures the time
// to the first frame on an emulated phone line and from the cache.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { startServer } from "../../App/Page/serve.mjs";
import { SHIPPED, seal } from "../../App/Page/pack.mjs";
import { root, pictures, pause, launch, state, waitForState, newGamePage, started, nextFrames, playFirstLevel } from "./browser.mjs";
import { boardShare } from "./picture.mjs";

const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
// 10 Mbit/s down and up, 40 ms each way.
const LINE = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };
const texts = Object.fromEntries(
  ["zh", "en"].map((language) => [language, JSON.parse(fs.readFileSync(path.join(root, "Content/Languages", `${language}.json`), "utf8"))]),
);

// A phone set to Chinese, as the game's players' are, unless another language is named.
async function phonePage(context, languages = ["zh-CN", "zh"]) {
  const page = await newGamePage(context, PHONE);
  await page.evaluateOnNewDocument((list) => {
    Object.defineProperty(navigator, "languages", { get: () => list });
    Object.defineProperty(navigator, "language", { get: () => list[0] });
  }, languages);
  return page;
}

let work, pageDir, server, port, origin, profile, browser;

async function serve() {
  server = await startServer(pageDir, port ?? 0);
  assert.ok(port === undefined || server.address().port === port, "the page's port was taken");
  port = server.address().port;
  origin = `http://127.0.0.1:${port}`;
}

async function stopServing() {
  server.closeAllConnections();
  await new Promise((resolve) => server.close(resolve));
}

// The build's files and the version the worker in charge names, as the page sees them.
function offlineState(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return {
      caches: (await caches.keys()).sort(),
      active: registration?.active?.scriptURL ?? null,
      waiting: Boolean(registration?.waiting),
      installing: Boolean(registration?.installing),
      controlled: Boolean(navigator.serviceWorker.controller),
    };
  });
}

// Waits until this build's worker runs the page with its cache filled.
async function cachedForOffline(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  for (let i = 0; i < 600; ++i, await pause(50)) {
    const now = await offlineState(page);
    if (now.controlled && now.caches.length === 1 && !now.waiting && !now.installing) return now;
  }
  assert.fail(`the page was not made ready for offline play: ${JSON.stringify(await offlineState(page))}`);
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Loads the page and returns the time from navigation to its first frame, in ms.
async function timedVisit(page, query = "") {
  await page.goto(`${origin}/${query}`);
  await started(page);
  return page.evaluate(() => window.railFirstFrame);
}

before(async () => {
  assert.ok(fs.existsSync(path.join(root, "build/web/sw.js")), "no packed page in build/web/: run cmake/web-build.sh");
  work = fs.mkdtempSync(path.join(os.tmpdir(), "rail-web-install-"));
  pageDir = path.join(work, "page");
  fs.cpSync(path.join(root, "build/web"), pageDir, { recursive: true, preserveTimestamps: true });
  profile = path.join(work, "profile");
  fs.mkdirSync(pictures, { recursive: true });
  await serve();
  browser = await launch(profile);
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) fs.rmSync(work, { recursive: true, force: true });
});

test("the first visit on a phone line: a loading screen in the game's language whose bar follows the download, compressed files, then the cache", async (t) => {
  const page = await phonePage(browser);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", LINE);
  const received = new Map();
  cdp.on("Network.responseReceived", ({ requestId, response }) => received.set(requestId, { url: response.url, headers: response.headers }));
  let transferred = 0;
  cdp.on("Network.loadingFinished", ({ requestId, encodedDataLength }) => {
    if (received.has(requestId)) transferred += encodedDataLength;
  });

  // Every change of the loading screen, seen from inside the page, so a slow test misses none.
  await page.evaluateOnNewDocument(() => {
    window.loadingSeen = [];
    new MutationObserver(() => {
      const fill = document.getElementById("fill"), status = document.getElementById("status");
      if (!fill || !status?.textContent) return;
      const now = { fill: parseFloat(fill.style.width) || 0, text: status.textContent };
      const last = window.loadingSeen.at(-1);
      if (!last || last.fill !== now.fill || last.text !== now.text) window.loadingSeen.push(now);
    }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  let shot = false;
  const navigation = page.goto(`${origin}/?fresh`);
  for (let end = Date.now() + 60000; !shot && Date.now() < end; await pause(40)) {
    const fill = await page.evaluate(() => parseFloat(document.getElementById("fill")?.style.width) || 0).catch(() => 0);
    if (fill > 0 && fill < 100) {
      shot = true;
      await page.screenshot({ path: path.join(pictures, "loading.png") });
    }
    if (fill >= 100) break;
  }
  await navigation;
  await started(page);
  const firstVisit = await page.evaluate(() => window.railFirstFrame);
  const bar = await page.evaluate(() => window.loadingSeen);

  await t.test("the bar rises with the bytes, in Chinese, to full", () => {
    const fills = bar.map((b) => b.fill);
    assert.ok(fills.every((f, i) => i === 0 || f >= fills[i - 1]), `the bar went back: ${fills}`);
    const between = new Set(fills.filter((f) => f > 0 && f < 100));
    assert.ok(between.size >= 5, `the bar showed too few steps on the way: ${fills}`);
    assert.equal(fills.at(-1), 100);
    assert.equal(bar[0].text, texts.zh["page.loading"]);
    assert.equal(bar.at(-1).text, texts.zh["page.starting"]);
    assert.ok(shot, "no picture of the bar on its way");
  });

  await t.test("every file came compressed, with Vary", () => {
    const byName = Object.fromEntries([...received.values()].map((r) => [new URL(r.url).pathname, r.headers]));
    for (const name of ["/", "/rail-puzzle.js", "/rail-puzzle.wasm", "/rail-puzzle.data"]) {
      const headers = Object.fromEntries(Object.entries(byName[name] ?? {}).map(([k, v]) => [k.toLowerCase(), v]));
      assert.equal(headers["content-encoding"], "br", name);
      assert.equal(headers.vary, "Accept-Encoding", name);
    }
  });

  await cachedForOffline(page);
  // Again in the same tab (a reload), and in a tab of its own each time, as a player starts
  // the app again.
  const reloaded = [];
  for (let i = 0; i < 3; ++i) reloaded.push(await timedVisit(page));
  const repeat = [];
  await page.close();
  for (let i = 0; i < 3; ++i) {
    const again = await phonePage(browser);
    const againCdp = await again.createCDPSession();
    await againCdp.send("Network.emulateNetworkConditions", LINE);
    repeat.push(await timedVisit(again));
    await again.close();
  }

  // The same line with nothing compressed, as the page was served before.
  const plain = await browser.createBrowserContext();
  const plainPage = await phonePage(plain);
  const plainCdp = await plainPage.createCDPSession();
  await plainCdp.send("Network.enable");
  await plainCdp.send("Network.emulateNetworkConditions", LINE);
  await plainCdp.send("Network.setExtraHTTPHeaders", { headers: { "Accept-Encoding": "identity" } });
  const plainEncodings = [];
  let plainBytes = 0;
  plainCdp.on("Network.responseReceived", ({ response }) => {
    if (response.url.endsWith(".wasm")) plainEncodings.push(response.headers["content-encoding"] ?? response.headers["Content-Encoding"] ?? "none");
  });
  plainCdp.on("Network.loadingFinished", ({ encodedDataLength }) => (plainBytes += encodedDataLength));
  const uncompressed = await timedVisit(plainPage, "?fresh");
  assert.deepEqual(plainEncodings, ["none"], "the uncompressed visit was not");
  await plain.close();

  const measured = {
    line: "10 Mbit/s, 40 ms",
    firstVisitMs: Math.round(firstVisit),
    firstVisitUncompressedMs: Math.round(uncompressed),
    reloadFromCacheMs: Math.round(median(reloaded)),
    newTabFromCacheMs: Math.round(median(repeat)),
    firstVisitBytes: transferred,
    firstVisitUncompressedBytes: plainBytes,
  };
  fs.writeFileSync(path.join(pictures, "load-times.json"), JSON.stringify(measured, null, 2) + "\n");
  t.diagnostic(JSON.stringify(measured));
});

test("Chromium calls the page installable, and the manifest's icons load at their sizes", async () => {
  const page = await phonePage(browser);
  await page.goto(origin + "/");
  await started(page);
  await cachedForOffline(page);
  const cdp = await page.createCDPSession();
  assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);

  // The cache holds the build's files and nothing the leaderboard answered.
  const cached = await page.evaluate(async () => {
    await Promise.all(["lb/code/json", "avatars/a.png"].map((name) => fetch(name).catch(() => null)));
    const cache = await caches.open((await caches.keys())[0]);
    return (await cache.keys()).map((request) => new URL(request.url).pathname.slice(1)).sort();
  });
  assert.deepEqual(cached, [...SHIPPED].sort());

  const manifest = JSON.parse(fs.readFileSync(path.join(pageDir, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  const icons = await page.evaluate(
    (list) =>
      Promise.all(
        list.map(async (icon) => {
          const image = new Image();
          image.src = icon.src;
          await image.decode();
          return { sizes: icon.sizes, purpose: icon.purpose, loaded: `${image.naturalWidth}x${image.naturalHeight}` };
        }),
      ),
    manifest.icons,
  );
  for (const icon of icons) assert.equal(icon.loaded, icon.sizes, JSON.stringify(icon));
  const sizes = icons.map((i) => i.sizes);
  assert.ok(sizes.includes("192x192") && sizes.includes("512x512"), JSON.stringify(sizes));
  assert.ok(icons.some((i) => i.purpose === "maskable"), "no maskable icon");
  await page.close();
});

test("offline after one visit: the game starts, level 1 plays by touch, its save outlasts a reload, and the leaderboard's absence is told", async () => {
  const page = await phonePage(browser);
  await page.goto(`${origin}/?fresh`);
  await started(page);
  await cachedForOffline(page);

  await stopServing();
  await page.setOfflineMode(true);
  try {
    await page.goto(`${origin}/?fresh&name=${encodeURIComponent("离线玩家")}`);
    await started(page);
    assert.equal((await state(page)).level, "1");
    await playFirstLevel(page, PHONE);
    // The balance goes to the leaderboard after the level, and cannot.
    await page.waitForFunction(
      (text) => {
        const notice = document.getElementById("notice");
        return notice.textContent === text && !notice.classList.contains("gone");
      },
      { timeout: 20000 },
      texts.zh["page.offline"],
    ).catch((error) => assert.fail(`${error.message}\n${page.lines.join("\n")}`));
    await nextFrames(page, 10);
    await page.goto(`${origin}/`);
    await started(page);
    assert.equal((await state(page)).level, "2", "the level played offline was not kept");
    assert.ok(page.lines.some((line) => /the browser (keeps|may clear) the saves/.test(line)), page.lines.join("\n"));
  } finally {
    await page.setOfflineMode(false);
    await serve();
  }
  await page.close();
});

test("a new build replaces the cache whole: announced on the first visit, taken at the next start, never mixed", async () => {
  const page = await phonePage(browser);
  await page.goto(origin + "/");
  await started(page);
  const before = await cachedForOffline(page);

  const script = path.join(pageDir, "rail-puzzle.js");
  fs.appendFileSync(script, "\n// the next build\n");
  seal(pageDir, root);
  // Half of a deployment: the data file changes after the worker named its digest.
  const data = path.join(pageDir, "rail-puzzle.data");
  const shipped = fs.readFileSync(data);
  fs.writeFileSync(data, Buffer.concat([shipped, Buffer.from("half")]));
  for (const copy of [data + ".gz", data + ".br"]) fs.rmSync(copy);
  await page.reload();
  await started(page);
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update().catch(() => {}));
  let refused;
  for (let i = 0; i < 300 && (!refused || refused.installing); ++i, await pause(100)) refused = await offlineState(page);
  assert.deepEqual(refused, before, "a build that is not whole was taken");

  fs.writeFileSync(data, shipped);
  seal(pageDir, root);
  await page.reload();
  await started(page);
  await page.waitForFunction(
    (text) => document.getElementById("notice").textContent === text,
    { timeout: 20000 },
    texts.zh["page.updateReady"],
  );
  const announced = await offlineState(page);
  assert.ok(announced.waiting, "the new build does not wait for the next start");
  assert.equal(announced.caches.length, 2);

  await page.reload();
  await started(page);
  const taken = await cachedForOffline(page);
  assert.notDeepEqual(taken.caches, before.caches);
  const cachedScript = await page.evaluate(async () => (await (await caches.match("rail-puzzle.js")).text()).slice(-40));
  assert.match(cachedScript, /the next build/);
  await page.close();
});

test("at a notched size the game stays inside the safe area; the page neither scrolls nor zooms", async () => {
  const page = await phonePage(browser);
  const cdp = await page.createCDPSession();
  const insets = { top: 47, right: 0, bottom: 34, left: 0 };
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  await page.goto(origin + "/");
  await started(page);
  await nextFrames(page, 60);
  const file = path.join(pictures, "notched.png");
  await page.screenshot({ path: file });
  const layout = await page.evaluate(() => {
    const rect = document.getElementById("canvas").getBoundingClientRect();
    window.scrollTo(0, 200);
    const html = getComputedStyle(document.documentElement);
    return {
      canvas: { top: rect.top, left: rect.left, bottom: innerHeight - rect.bottom, right: innerWidth - rect.right },
      drawn: [document.getElementById("canvas").width, document.getElementById("canvas").height],
      scrolled: scrollY,
      touchAction: html.touchAction,
      overscroll: html.overscrollBehaviorY,
      viewport: document.querySelector('meta[name="viewport"]').content,
    };
  });
  assert.deepEqual(layout.canvas, insets);
  assert.deepEqual(layout.drawn, [PHONE.width * 2, (PHONE.height - 47 - 34) * 2]);
  assert.equal(layout.scrolled, 0);
  assert.equal(layout.touchAction, "none");
  assert.equal(layout.overscroll, "none");
  assert.match(layout.viewport, /viewport-fit=cover/);
  assert.match(layout.viewport, /user-scalable=no/);
  const share = await boardShare(page, file);
  assert.ok(share.tiles > 0.03, `tile colour covers ${share.tiles} of the picture`);
  await page.close();
});

test("back from the background the page draws at once, its sound as it was, and the board comes back after the GPU was taken away", async () => {
  const page = await phonePage(browser);
  await page.goto(origin + "/?name=p&fresh");
  await started(page);
  await nextFrames(page, 30);
  const visibility = (shown) =>
    page.evaluate((state) => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => state });
      document.dispatchEvent(new Event("visibilitychange"));
    }, shown ? "visible" : "hidden");
  const sound = () => page.evaluate(() => window.sounds.map((context) => context.state));
  const playing = await sound();
  assert.ok(playing.length > 0 && playing.every((s) => s === "running"), JSON.stringify(playing));
  await visibility(false);
  await pause(200);
  assert.ok((await sound()).every((s) => s === "suspended"), JSON.stringify(await sound()));
  await visibility(true);
  const frames = await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame((t) => resolve(t)))),
  );
  assert.ok(frames > 0);
  await pause(200);
  assert.deepEqual(await sound(), playing);
  const file = path.join(pictures, "resumed.png");
  await page.screenshot({ path: file });
  assert.ok((await boardShare(page, file)).tiles > 0.03);

  // The GPU taken away in the background and given back: the board comes back, at its level.
  const level = (await state(page)).level;
  await page.evaluate(async () => {
    const lose = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
    lose.loseContext();
    await new Promise((resolve) => setTimeout(resolve, 100));
    lose.restoreContext();
  });
  await page.waitForNavigation();
  await started(page);
  assert.equal((await state(page)).level, level);
  assert.equal(new URL(page.url()).search, "?name=p", "the page started again from empty saves");
  await nextFrames(page, 30);
  const restored = path.join(pictures, "restored.png");
  await page.screenshot({ path: restored });
  assert.ok((await boardShare(page, restored)).tiles > 0.03);
  await page.close();
});

test("a browser in another language gets the page's English texts, unless the address asks for Chinese", async () => {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context, ["fr-FR", "fr"]);
  await page.goto(origin + "/");
  await started(page);
  const shown = await page.evaluate(() => ({ lang: document.documentElement.lang, status: document.getElementById("status").textContent }));
  assert.deepEqual(shown, { lang: "en", status: texts.en["page.starting"] });
  assert.equal((await waitForState(page, (s) => s.ready === "1")).language, "en", "the game's language");
  // The address's choice comes first, as it does for the game.
  await page.goto(origin + "/?lang=zh");
  await started(page);
  assert.equal(await page.evaluate(() => document.getElementById("status").textContent), texts.zh["page.starting"]);
  assert.equal((await waitForState(page, (s) => s.ready === "1")).language, "zh", "the game's language");
  await context.close();
});

test("a phone set to Chinese plays the game in Chinese", async () => {
  const context = await browser.createBrowserContext();
  const page = await phonePage(context);
  await page.goto(origin + "/?fresh");
  assert.equal((await waitForState(page, (s) => s.ready === "1")).language, "zh");
  await context.close();
});
