#pragma once

#include "Engine/Web/WebBackend.h"

#include <memory>
#include <vector>

namespace Engine
{

// Desktop requests over libcurl's multi interface: one non-blocking perform a frame, on the
// main thread; only http and https, redirects included.
class CurlWebBackend final : public WebBackend
{
public:
    CurlWebBackend();
    ~CurlWebBackend() override;
    CurlWebBackend(const CurlWebBackend&) = delete;
    CurlWebBackend& operator=(const CurlWebBackend&) = delete;

    void Start(const std::shared_ptr<WebTransfer>& transfer) override;
    void Cancel(WebTransfer& transfer) override;
    void Pump() override;
    int InFlight() const override { return static_cast<int>(easies_.size()); }

private:
    struct Easy;
    void Remove(std::vector<std::unique_ptr<Easy>>::iterator easy);

    void* multi_;
    std::vector<std::unique_ptr<Easy>> easies_;
};

} // namespace Engine
