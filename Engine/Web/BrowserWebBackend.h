#pragma once

#include "Engine/Web/WebBackend.h"

#include <memory>
#include <vector>

namespace Engine
{

// Requests in a page, through the browser's own fetch. Replies arrive between frames and are
// completed by Pump, so a request ends inside a frame as on the desktop. Only http and https;
// the browser's same-origin rules apply on top.
class BrowserWebBackend final : public WebBackend
{
public:
    BrowserWebBackend() = default;
    ~BrowserWebBackend() override;
    BrowserWebBackend(const BrowserWebBackend&) = delete;
    BrowserWebBackend& operator=(const BrowserWebBackend&) = delete;

    void Start(const std::shared_ptr<WebTransfer>& transfer) override;
    void Cancel(WebTransfer& transfer) override;
    void Pump() override;
    int InFlight() const override { return static_cast<int>(fetches_.size()); }

private:
    struct Fetch
    {
        int id = 0; // the page's handle; no pointer crosses into the browser's callbacks
        std::shared_ptr<WebTransfer> transfer;
    };
    std::vector<Fetch> fetches_;
    int next_ = 1;
};

} // namespace Engine
