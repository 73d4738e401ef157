// The page offline: every file of one build in a cache named after that build. A new build is
// fetched whole into a cache of its own, each file checked against the digest the build wrote
// here, so a cache never mixes builds; it waits until the page asks for it at its next start,
// and then the older caches go. The leaderboard and its avatars always go to the network.
const BUILD = /*BUILD*/ { version: "", files: [] } /*BUILD*/;
const PREFIX = "rail-puzzle-";
const CACHE = PREFIX + BUILD.version;
const NEVER_CACHED = /^(lb|avatars)\//;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, "0")).join("");
}

async function fill() {
  await caches.delete(CACHE);
  const cache = await caches.open(CACHE);
  try {
    await Promise.all(
      BUILD.files.map(async ([name, digest]) => {
        // Asked again, not taken from the browser's cache unchecked.
        const response = await fetch(new Request(name, { cache: "no-cache" }));
        if (!response.ok) throw new Error(`${name}: ${response.status}`);
        const body = await response.clone().arrayBuffer();
        if (hex(await crypto.subtle.digest("SHA-256", body)) !== digest) throw new Error(`${name} is of another build`);
        await cache.put(name, response);
      }),
    );
  } catch (error) {
    // Half a build is no build: the page goes on with the one it has, and tries again next time.
    await caches.delete(CACHE);
    throw error;
  }
}

self.addEventListener("install", (event) => event.waitUntil(fill()));

self.addEventListener("activate", (event) =>
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
      await self.clients.claim();
    })(),
  ),
);

self.addEventListener("message", (event) => {
  if (event.data === "take") self.skipWaiting();
});

async function fromCache(request) {
  const cache = await caches.open(CACHE);
  // Any address of the page (?fresh, ?autoplay=3 …) is the page.
  const hit = await cache.match(request.mode === "navigate" ? "index.html" : request, { ignoreSearch: true });
  return hit ?? fetch(request);
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  const scope = new URL(self.registration.scope);
  if (event.request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  // The leaderboard and the avatars are the browser's to fetch, past this worker.
  if (!NEVER_CACHED.test(url.pathname.slice(scope.pathname.length))) event.respondWith(fromCache(event.request));
});
