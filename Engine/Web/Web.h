#pragma once

#include "Engine/Web/WebBackend.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

// The process's web requests. The desktop backend (libcurl) is in place until the host sets
// another; it is pumped by a frame service once a frame after the sequences.
namespace Web
{
void SetBackend(std::unique_ptr<WebBackend> backend);
WebBackend& Backend();
// Requests under way; 0 before the first request.
int InFlight();
// Called by a backend when a transfer has ended: applies the HTTP status, the size limit and,
// for pictures, decodes PNG or JPEG within the pixel limit.
void Complete(WebTransfer& transfer);

// `text` as one URL path segment or query value: every byte outside A-Z a-z 0-9 - . _ ~ becomes a
// %XX triplet ("/" and UTF-8 included), and so do the dots of a text made only of dots.
std::string Escape(std::string_view text);

// Time-out of requests that name none.
void SetDefaultTimeout(float seconds);
float DefaultTimeout();

constexpr std::size_t kMaxTextBytes = 1u << 20;
constexpr std::size_t kMaxPictureBytes = 4u << 20;
constexpr int kMaxPictureSide = 2048;
} // namespace Web

} // namespace Engine
