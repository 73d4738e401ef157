/*
 * Builds a transfer, starts it on the backend and lets a sequence wait for its end. The request
 * and the backend share ownership, while an awaiter holds only a weak reference and so does not
 * keep a released transfer alive.
 */
#include "Engine/Web/WebRequest.h"

#include "Engine/Web/Web.h"

namespace Engine
{

std::unique_ptr<WebRequest> WebRequest::Get(std::string url, float timeoutSeconds)
{
    return Make(std::move(url), WebTransfer::Kind::Text, timeoutSeconds);
}

std::unique_ptr<WebRequest> WebRequest::GetPicture(std::string url, float timeoutSeconds)
{
    return Make(std::move(url), WebTransfer::Kind::Picture, timeoutSeconds);
}

std::unique_ptr<WebRequest> WebRequest::Make(std::string url, WebTransfer::Kind kind, float timeoutSeconds)
{
    auto transfer = std::make_shared<WebTransfer>();
    transfer->url = std::move(url);
    transfer->kind = kind;
    transfer->timeoutSeconds = timeoutSeconds > 0.0f ? timeoutSeconds : Web::DefaultTimeout();
    transfer->maxBytes = kind == WebTransfer::Kind::Picture ? Web::kMaxPictureBytes : Web::kMaxTextBytes;
    Web::Backend().Start(transfer);
    return std::unique_ptr<WebRequest>(new WebRequest(std::move(transfer)));
}

WebRequest::WebRequest(std::shared_ptr<WebTransfer> transfer) : transfer_(std::move(transfer)) {}

WebRequest::~WebRequest()
{
    // A finished transfer has already left the backend, so only one under way needs cancelling.
    if (!transfer_->done) Web::Backend().Cancel(*transfer_);
}

bool WebRequest::Awaiter::await_ready() const noexcept
{
    // A transfer that is gone counts as ready; otherwise the sequence would wait for ever.
    const auto alive = transfer.lock();
    return !alive || alive->done;
}

void WebRequest::Awaiter::await_suspend(Sequence::Handle handle) const
{
    WaitUntil([*this] { return await_ready(); }).await_suspend(handle);
}

} // namespace Engine
