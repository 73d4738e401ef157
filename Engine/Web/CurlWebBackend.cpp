/*
 * Drives GET requests through one curl multi handle without blocking. Start sets up an easy
 * handle, stores it beside its transfer and adds it to the multi handle; Pump lets curl do the
 * work that is ready, during which curl passes body bytes to Append. When curl reports an end,
 * Pump copies the status and failure, removes the handle and calls Web::Complete. Curl holds raw
 * pointers to the transfer, so each Easy keeps a shared_ptr until its handle is cleaned up.
 */
#include "Engine/Web/CurlWebBackend.h"

#include "Engine/Web/Web.h"

#include <algorithm>
#include <curl/curl.h>

namespace Engine
{

struct CurlWebBackend::Easy
{
    CURL* handle;
    std::shared_ptr<WebTransfer> transfer;
};

namespace
{
CURLM* Multi(void* multi)
{
    return static_cast<CURLM*>(multi);
}

// Curl's write callback. With maxBytes 10 and 6 bytes stored, a chunk of 4 is taken and a chunk of
// 5 is refused whole.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<WebTransfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer.body.size() + bytes > transfer.maxBytes)
    {
        transfer.overflowed = true;
        return 0; // ends the transfer
    }
    transfer.body.append(data, bytes);
    return bytes;
}
} // namespace

CurlWebBackend::CurlWebBackend()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

CurlWebBackend::~CurlWebBackend()
{
    while (!easies_.empty()) Remove(easies_.end() - 1);
    curl_multi_cleanup(Multi(multi_));
    curl_global_cleanup();
}

void CurlWebBackend::Start(const std::shared_ptr<WebTransfer>& transfer)
{
    CURL* handle = curl_easy_init();
    // At least 1 ms, since curl reads a total time-out of 0 as no limit.
    const long timeoutMs = std::max(1L, static_cast<long>(transfer->timeoutSeconds * 1000.0f));
    curl_easy_setopt(handle, CURLOPT_URL, transfer->url.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    // An address from outside must not reach files or other protocols, even through a redirect.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Refuses a reply whose announced length is too large; Append catches those that announce
    // none.
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(handle, CURLOPT_PRIVATE, transfer.get());
    easies_.push_back(std::make_unique<Easy>(Easy{handle, transfer}));
    curl_multi_add_handle(Multi(multi_), handle);
}

void CurlWebBackend::Remove(std::vector<std::unique_ptr<Easy>>::iterator easy)
{
    // Curl wants an easy handle detached from the multi handle before it is cleaned up.
    curl_multi_remove_handle(Multi(multi_), (*easy)->handle);
    curl_easy_cleanup((*easy)->handle);
    easies_.erase(easy);
}

void CurlWebBackend::Cancel(WebTransfer& transfer)
{
    const auto easy = std::find_if(easies_.begin(), easies_.end(),
                                   [&](const auto& e) { return e->transfer.get() == &transfer; });
    if (easy != easies_.end()) Remove(easy);
}

void CurlWebBackend::Pump()
{
    if (easies_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued))
    {
        if (message->msg != CURLMSG_DONE) continue;
        const auto easy = std::find_if(easies_.begin(), easies_.end(),
                                       [&](const auto& e) { return e->handle == message->easy_handle; });
        if (easy == easies_.end()) continue;
        // Remove destroys the Easy, so this reference keeps the transfer alive for Web::Complete.
        const std::shared_ptr<WebTransfer> transfer = (*easy)->transfer;
        // Read before Remove, because curl's message does not outlive the handle's removal.
        const CURLcode result = message->data.result;
        curl_easy_getinfo((*easy)->handle, CURLINFO_RESPONSE_CODE, &transfer->status);
        // curl's fixed text for the code: its detailed buffer may quote the address.
        if (result != CURLE_OK) transfer->failure = curl_easy_strerror(result);
        // This code can end a transfer before Append sees a byte; setting the flag gives it the
        // same size error.
        if (result == CURLE_FILESIZE_EXCEEDED) transfer->overflowed = true;
        Remove(easy);
        Web::Complete(*transfer);
    }
}

std::unique_ptr<WebBackend> CreatePlatformWebBackend()
{
    return std::make_unique<CurlWebBackend>();
}

} // namespace Engine
