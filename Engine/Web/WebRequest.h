#pragma once

#include "Engine/Sequence.h"
#include "Engine/Web/WebBackend.h"

#include <memory>
#include <string>

namespace Engine
{

// An HTTP GET under way. It starts when made, moves on once a frame, and stops when released:
// whoever holds it (a sequence's local, a behaviour's member) cancels it by letting it go.
// A sequence waits for it with `co_await *request`.
class WebRequest
{
public:
    // A reply read as text (at most Web::kMaxTextBytes).
    static std::unique_ptr<WebRequest> Get(std::string url, float timeoutSeconds = 0.0f);
    // A PNG or JPEG picture (at most Web::kMaxPictureBytes, Web::kMaxPictureSide a side).
    static std::unique_ptr<WebRequest> GetPicture(std::string url, float timeoutSeconds = 0.0f);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return transfer_->url; }
    // Finished, successfully or not.
    bool IsDone() const { return transfer_->done; }
    // A 2xx reply within the limits (and, for pictures, one that decoded).
    bool Succeeded() const { return IsDone() && transfer_->error.empty(); }
    // 0 until a reply came.
    long StatusCode() const { return transfer_->status; }
    // Why it failed, "" on success or while under way; never holds the URL.
    const std::string& Error() const { return transfer_->error; }
    const std::string& Text() const { return transfer_->body; }
    // The decoded picture of a successful picture request, else null.
    const std::shared_ptr<Texture2D>& Picture() const { return transfer_->picture; }

    // Waits until the transfer has ended or has been released.
    struct Awaiter
    {
        std::weak_ptr<const WebTransfer> transfer;
        bool await_ready() const noexcept;
        void await_suspend(Sequence::Handle handle) const;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {transfer_}; }

private:
    explicit WebRequest(std::shared_ptr<WebTransfer> transfer);
    static std::unique_ptr<WebRequest> Make(std::string url, WebTransfer::Kind kind, float timeoutSeconds);

    std::shared_ptr<WebTransfer> transfer_;
};

} // namespace Engine
