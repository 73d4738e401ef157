// Finishes the page in its folder once the game is linked and the icons drawn: the page with
// its texts and download sizes, the manifest, the service worker naming this build's files and
// their digests, and a gzip and a brotli copy of every file for the server to send.
// usage: node pack.mjs PAGE_FOLDER SOURCE_FOLDER
import crypto from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

// What a player's browser keeps for offline play, the page first.
export const SHIPPED = [
  "index.html",
  "rail-puzzle.js",
  "rail-puzzle.wasm",
  "rail-puzzle.data",
  "manifest.webmanifest",
  "icons/icon-192.png",
  "icons/icon-512.png",
  "icons/icon-maskable-512.png",
];
// Followed by the loading screen's bar.
const DOWNLOADS = ["rail-puzzle.wasm", "rail-puzzle.data"];

function fill(template, marker, value) {
  const pattern = new RegExp(`/\\*${marker}\\*/[^]*?/\\*${marker}\\*/`);
  if (!pattern.test(template)) throw new Error(`no /*${marker}*/ place in the template`);
  // Inside a script: no "</script>" may close it early.
  return template.replace(pattern, () => JSON.stringify(value).replace(/</g, "\\u003c"));
}

// The page's own texts (keys "page.…") of each language table.
function pageTexts(source) {
  const texts = {};
  for (const language of ["zh", "en"]) {
    const table = JSON.parse(fs.readFileSync(path.join(source, "Content/Languages", `${language}.json`), "utf8"));
    texts[language] = Object.fromEntries(Object.entries(table).filter(([key]) => key.startsWith("page.")));
  }
  for (const key of Object.keys(texts.zh)) if (!(key in texts.en)) throw new Error(`en.json has no ${key}`);
  return texts;
}

// A copy is written again only when the file is newer than it.
function compress(file) {
  const mtime = fs.statSync(file).mtimeMs;
  const stale = (copy) => !fs.existsSync(copy) || fs.statSync(copy).mtimeMs < mtime;
  const body = fs.readFileSync(file);
  if (stale(file + ".gz")) fs.writeFileSync(file + ".gz", zlib.gzipSync(body, { level: 9 }));
  if (stale(file + ".br")) {
    const text = /\.(html|js|json|webmanifest)$/.test(file);
    fs.writeFileSync(
      file + ".br",
      zlib.brotliCompressSync(body, {
        params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
          [zlib.constants.BROTLI_PARAM_MODE]: text ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC,
          [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
        },
      }),
    );
  }
}

const digest = (file) => crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex");

// The service worker for what the folder holds now, and the compressed copies: a build's
// version is the digest of its files, so any change of any file makes a new one.
export function seal(page, source) {
  const files = SHIPPED.map((name) => [name, digest(path.join(page, name))]);
  const version = crypto.createHash("sha256").update(files.map((f) => f.join(" ")).join("\n")).digest("hex").slice(0, 16);
  const worker = fill(fs.readFileSync(path.join(source, "App/Page/sw.js"), "utf8"), "BUILD", { version, files });
  fs.writeFileSync(path.join(page, "sw.js"), worker);
  for (const name of [...SHIPPED, "sw.js"]) compress(path.join(page, name));
  return version;
}

export function pack(page, source) {
  const sizes = Object.fromEntries(DOWNLOADS.map((name) => [name, fs.statSync(path.join(page, name)).size]));
  const shell = fill(fs.readFileSync(path.join(source, "App/Page/index.html"), "utf8"), "PAGE", { texts: pageTexts(source), sizes });
  const writeIfChanged = (file, text) => {
    if (!fs.existsSync(file) || fs.readFileSync(file, "utf8") !== text) fs.writeFileSync(file, text);
  };
  writeIfChanged(path.join(page, "index.html"), shell);
  writeIfChanged(path.join(page, "manifest.webmanifest"), fs.readFileSync(path.join(source, "App/Page/manifest.webmanifest"), "utf8"));
  return seal(page, source);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [page, source] = process.argv.slice(2);
  if (!page || !source) {
    console.error("usage: node pack.mjs PAGE_FOLDER SOURCE_FOLDER");
    process.exit(2);
  }
  console.log(`page: build ${pack(path.resolve(page), path.resolve(source))}`);
}
