#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Engine
{

class Texture2D;

// One GET as a backend sees it. The backend fills the reply and hands it to Web::Complete once;
// everything the reply means (status, limits, pictures) is decided there, the same for every
// backend.
struct WebTransfer
{
    enum class Kind
    {
        Text,
        Picture
    };

    std::string url;
    Kind kind = Kind::Text;
    float timeoutSeconds = 10.0f;
    std::size_t maxBytes = 0;

    // Filled by the backend.
    long status = 0;     // HTTP status, 0 when no reply came
    std::string body;    // at most maxBytes
    std::string failure; // transport failure ("" when a reply came); never holds the URL
    bool overflowed = false; // the reply was longer than maxBytes
    bool done = false;

    // Filled by Web::Complete.
    std::string error; // why it failed, "" on success
    std::shared_ptr<Texture2D> picture;
};

// A platform's way of making GET requests. Nothing blocks: Start only begins a transfer, and
// Pump, called once a frame on the main thread, moves every transfer on and completes those
// that ended.
class WebBackend
{
public:
    virtual ~WebBackend() = default;
    virtual void Start(const std::shared_ptr<WebTransfer>& transfer) = 0;
    // Stops a transfer that has not completed; it is never completed afterwards.
    virtual void Cancel(WebTransfer& transfer) = 0;
    virtual void Pump() = 0;
    virtual int InFlight() const = 0;
};

// The platform's own backend: libcurl on the desktop, the browser's fetch in a page. Each is
// built only where it runs.
std::unique_ptr<WebBackend> CreatePlatformWebBackend();

} // namespace Engine
