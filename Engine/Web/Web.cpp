/*
 * Keeps the process's one backend and turns each transfer it ends into a result the game can read.
 * The first call for the backend builds the platform's own if none was set and ties its pump to
 * the frame. Once a transfer ends, the backend hands it to Complete, which settles its error,
 * picture and done flag. The backend and the default time-out live in function-local statics,
 * built at first use.
 */
#include "Engine/Web/Web.h"

#include "Engine/FrameServices.h"
#include "Engine/Render/Texture.h"

#include <cctype>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
// Downloaded bytes are outside input: decode only the two formats pictures come in.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace Engine
{
namespace
{
std::unique_ptr<WebBackend>& Current()
{
    static std::unique_ptr<WebBackend> backend;
    return backend;
}

float& Timeout()
{
    static float seconds = 10.0f;
    return seconds;
}

void Decode(WebTransfer& transfer)
{
    const auto* bytes = reinterpret_cast<const stbi_uc*>(transfer.body.data());
    const int length = static_cast<int>(transfer.body.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so the side limit below is checked before memory for the pixels is
    // taken. An empty body fails here too.
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
    {
        transfer.error = "not a PNG or JPEG picture";
        return;
    }
    if (width > Web::kMaxPictureSide || height > Web::kMaxPictureSide)
    {
        transfer.error = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels is larger than " + std::to_string(Web::kMaxPictureSide) + " a side";
        return;
    }
    // The last argument asks for four channels whatever the file holds, hence the factor 4 in the
    // size: 2048 x 2048 gives 16,777,216 bytes.
    stbi_uc* pixels = stbi_load_from_memory(bytes, length, &width, &height, &channels, 4);
    if (!pixels)
    {
        transfer.error = std::string("picture does not decode: ") + stbi_failure_reason();
        return;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    transfer.picture = Texture2D::Create(width, height, std::vector<std::uint8_t>(pixels, pixels + size));
    stbi_image_free(pixels);
}
} // namespace

void Web::SetBackend(std::unique_ptr<WebBackend> backend)
{
    // Destroys the backend in place before. After a null one, the next call to Backend builds the
    // platform's again.
    Current() = std::move(backend);
}

WebBackend& Web::Backend()
{
    if (!Current()) Current() = CreatePlatformWebBackend();
    // Checked on every call, so the pump is registered again if the service has gone. It looks the
    // backend up each frame instead of capturing it, so one set later is pumped as well.
    if (!FrameServices::IsRegistered("web"))
        FrameServices::Register("web", [](const FrameTime&) { Backend().Pump(); });
    return *Current();
}

int Web::InFlight()
{
    return Current() ? Current()->InFlight() : 0;
}

void Web::Complete(WebTransfer& transfer)
{
    // Overflow comes first because such a reply can still carry status 200, and failure comes
    // before status because a failed transfer would otherwise read as "HTTP 0". An HTTP error
    // keeps its body.
    if (transfer.overflowed)
    {
        transfer.body.clear();
        transfer.error = "reply longer than " + std::to_string(transfer.maxBytes) + " bytes";
    }
    else if (!transfer.failure.empty())
        transfer.error = transfer.failure;
    else if (transfer.status < 200 || transfer.status > 299)
        transfer.error = "HTTP " + std::to_string(transfer.status);
    else if (transfer.kind == WebTransfer::Kind::Picture)
        Decode(transfer);
    transfer.done = true;
}

std::string Web::Escape(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    // "." and ".." as they stand would be folded away with the segment before them by the
    // client's URL rules: the request would reach another address.
    const bool dots = text.find_first_not_of('.') == std::string_view::npos;
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text)
    {
        // A negative char would be undefined for isalnum and would index outside HEX. As unsigned,
        // 0xC3 gives 12 and 3, so "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || (c == '.' && !dots) || c == '_' || c == '~')
            out += c;
        else
            out += {'%', HEX[byte >> 4], HEX[byte & 15]};
    }
    return out;
}

void Web::SetDefaultTimeout(float seconds)
{
    Timeout() = seconds;
}

float Web::DefaultTimeout()
{
    return Timeout();
}

} // namespace Engine
