#include "Engine/Web/BrowserWebBackend.h"

#include "Engine/Web/Web.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace Engine
{

namespace
{
// The page keeps each fetch under its id until the game takes its result or cancels it. A
// reply is read in chunks and abandoned as soon as it passes the size limit; the failures use
// the words curl would, as the desktop reports them.
EM_JS(void, FetchStart, (int id, const char* address, double timeoutMs, double maxBytes), {
    var fetches = Module.railFetches = Module.railFetches || new Map();
    var controller = new AbortController();
    var entry = { controller: controller, result: null, timedOut: false };
    fetches.set(id, entry);
    var timer = setTimeout(function() { entry.timedOut = true; controller.abort(); }, timeoutMs);
    var finish = function(result) { clearTimeout(timer); entry.result = result; };
    // A runtime without fetch (an old browser, node) is a network that is away, not a crash.
    if (typeof fetch !== "function")
        return finish({ status: 0, failure: "Couldn't connect to server" });
    var url = UTF8ToString(address);
    var options = { signal: controller.signal, credentials: "same-origin", cache: "no-store", redirect: "follow" };
    // A segment of dots alone, escaped or not, is folded into the one before it by every URL
    // the browser makes ("/add/%2E%2E/5" goes out as "/5"): the page's own server takes such a
    // path as written from this header.
    var host = url.indexOf("//");
    var written = (host < 0 ? url : url.slice(url.indexOf("/", host + 2))).split("?")[0].split("#")[0];
    var dots = function(segment) {
        var plain = segment.toLowerCase().split("%2e").join(".");
        return plain === "." || plain === "..";
    };
    var same = typeof location !== "undefined" && new URL(url, location.href).origin === location.origin;
    if (same && host >= 0 && written.split("/").some(dots)) options.headers = { "X-Rail-Path": written };
    fetch(url, options)
        .then(function(response) {
            var reader = response.body ? response.body.getReader() : null;
            var chunks = [], length = 0;
            var pump = function() {
                if (!reader) return finish({ status: response.status, body: new Uint8Array(0) });
                return reader.read().then(function(part) {
                    if (part.done) {
                        var body = new Uint8Array(length), at = 0;
                        chunks.forEach(function(chunk) { body.set(chunk, at); at += chunk.length; });
                        return finish({ status: response.status, body: body });
                    }
                    length += part.value.length;
                    if (length > maxBytes) {
                        controller.abort();
                        return finish({ status: response.status, overflowed: true });
                    }
                    chunks.push(part.value);
                    return pump();
                });
            };
            return pump();
        })
        .catch(function() {
            if (!entry.result)
                finish({ status: 0, failure: entry.timedOut ? "Timeout was reached" : "Couldn't connect to server" });
        });
});

EM_JS(int, FetchEnded, (int id), {
    var entry = Module.railFetches && Module.railFetches.get(id);
    return entry && entry.result ? 1 : 0;
});

EM_JS(int, FetchStatus, (int id), { return Module.railFetches.get(id).result.status; });
EM_JS(int, FetchOverflowed, (int id), { return Module.railFetches.get(id).result.overflowed ? 1 : 0; });
// Overflowed and failed results carry no body and count as length 0.
EM_JS(int, FetchLength, (int id), {
    var body = Module.railFetches.get(id).result.body;
    return body ? body.length : 0;
});
// The caller must provide FetchLength bytes at out, and must skip the call when there is no body.
EM_JS(void, FetchCopy, (int id, char* out), { HEAPU8.set(Module.railFetches.get(id).result.body, out); });
// The failure's words in memory the caller frees; null when a reply came.
EM_JS(char*, FetchFailure, (int id), {
    var failure = Module.railFetches.get(id).result.failure;
    if (!failure) return 0;
    var size = lengthBytesUTF8(failure) + 1, out = _malloc(size);
    stringToUTF8(failure, out, size);
    return out;
});

// An unknown id is ignored, which lets an address refused by Start take the same way out as a real
// fetch.
EM_JS(void, FetchForget, (int id, int abort), {
    var entry = Module.railFetches && Module.railFetches.get(id);
    if (!entry) return;
    if (abort && !entry.result) entry.controller.abort();
    Module.railFetches.delete(id);
});

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool HttpAddress(const std::string& url)
{
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

void TakeResult(int id, WebTransfer& transfer)
{
    transfer.status = FetchStatus(id);
    transfer.overflowed = FetchOverflowed(id) != 0;
    if (char* failure = FetchFailure(id))
    {
        transfer.failure = failure;
        std::free(failure);
    }
    if (!transfer.overflowed)
    {
        transfer.body.resize(static_cast<std::size_t>(FetchLength(id)));
        if (!transfer.body.empty()) FetchCopy(id, transfer.body.data());
    }
}
} // namespace

BrowserWebBackend::~BrowserWebBackend()
{
    // Aborts what still runs; these transfers are not completed.
    for (const Fetch& fetch : fetches_)
        FetchForget(fetch.id, 1);
}

void BrowserWebBackend::Start(const std::shared_ptr<WebTransfer>& transfer)
{
    const int id = next_++;
    // Recorded even when the address is refused below, because Pump completes only what it finds
    // in this list.
    fetches_.push_back({id, transfer});
    // Blob, data and file addresses reach what no game request should; this one ends at the
    // next pump with curl's words for it.
    if (!HttpAddress(transfer->url))
    {
        transfer->failure = "Unsupported protocol";
        return;
    }
    // The time-out is passed in milliseconds and is at least 1: 0.0005 s gives 0.5, which is
    // raised to 1.
    FetchStart(id, transfer->url.c_str(), std::max(1.0, transfer->timeoutSeconds * 1000.0),
               static_cast<double>(transfer->maxBytes));
}

void BrowserWebBackend::Cancel(WebTransfer& transfer)
{
    // Matched by the object's address; a transfer that Pump has already taken out is not found and
    // nothing happens.
    const auto fetch = std::find_if(fetches_.begin(), fetches_.end(),
                                    [&](const Fetch& f) { return f.transfer.get() == &transfer; });
    if (fetch == fetches_.end()) return;
    FetchForget(fetch->id, 1);
    fetches_.erase(fetch);
}

void BrowserWebBackend::Pump()
{
    // Taken out first: completing one may start or cancel others.
    std::vector<Fetch> ended;
    std::erase_if(fetches_,
                  [&](const Fetch& fetch)
                  {
                      // A failure already present comes from Start, which made no page entry, so
                      // there is no result to read.
                      const bool refused = !fetch.transfer->failure.empty();
                      if (!refused && !FetchEnded(fetch.id)) return false;
                      if (!refused) TakeResult(fetch.id, *fetch.transfer);
                      FetchForget(fetch.id, 0);
                      ended.push_back(fetch);
                      return true;
                  });
    // The copies in ended share ownership, so each transfer lives until it is completed.
    for (const Fetch& fetch : ended)
        Web::Complete(*fetch.transfer);
}

std::unique_ptr<WebBackend> CreatePlatformWebBackend()
{
    return std::make_unique<BrowserWebBackend>();
}

} // namespace Engine
