#include "Project Data/Game/Scripts/GamePlay/LevelSystem/ContentJson.h"

#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Pomora::Orevane
{

namespace
{

using Json = nlohmann::json;

// Levels are three deep (the object, a table, a column); anything far deeper is no level.
constexpr std::size_t MAX_DEPTH = 16;

// Builds the document as nlohmann's own parser would, knowing at every moment which member it
// is reading, so that every fault can say where it lies.
class Builder final : public nlohmann::json_sax<Json>
{
public:
    explicit Builder(const std::string& file) : file(file) {}

    Json root;

    bool null() override { return Put(Json()); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(number_integer_t value) override { return Put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return Put(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return Put(Json(value)); }
    bool string(string_t& value) override { return Put(Json(std::move(value))); }
    bool binary(binary_t&) override { return Fail("binary values are not JSON"); }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        Frame& top = frames.back();
        const bool twice = top.node->contains(name);
        top.key = std::move(name);
        if (twice) Fail("given twice");
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        // The library's text starts with its own tag, "[json.exception.parse_error.101] ".
        std::string_view what = error.what();
        if (std::size_t tag = what.find("] "); what.rfind("[json.", 0) == 0 && tag != std::string_view::npos)
            what.remove_prefix(tag + 2);
        throw LevelFileError(file, Where(), "not valid JSON (" + Excerpt(what, 120) + ")");
    }

private:
    struct Frame
    {
        Json* node;
        std::string key; // in an object, the member being read
    };

    [[noreturn]] bool Fail(const std::string& member, const std::string& detail) const
    {
        throw LevelFileError(file, member, detail);
    }

    [[noreturn]] bool Fail(const std::string& detail) const { Fail(Where(), detail); }

    static std::string Member(const std::string& name) { return Excerpt(name); }

    // The member and index being read, as the level messages name them: "itemsShuffled[2][3]".
    std::string Where() const
    {
        std::string where;
        for (std::size_t i = 0; i < frames.size(); ++i)
        {
            const Frame& frame = frames[i];
            if (frame.node->is_object())
            {
                if (frame.key.empty() && i + 1 == frames.size()) continue;
                where.append(where.empty() ? "" : ".").append(Member(frame.key));
            }
            else
            {
                // The element being read: the last one placed, unless it is still to come.
                std::size_t index = frame.node->size() - (i + 1 < frames.size() ? 1 : 0);
                where.append("[").append(std::to_string(index)).append("]");
            }
        }
        return where;
    }

    Json* Place(Json value)
    {
        if (frames.empty())
        {
            root = std::move(value);
            return &root;
        }
        Frame& top = frames.back();
        if (top.node->is_array())
        {
            top.node->push_back(std::move(value));
            return &top.node->back();
        }
        Json& slot = (*top.node)[top.key];
        slot = std::move(value);
        return &slot;
    }

    bool Put(Json value)
    {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container)
    {
        if (frames.size() >= MAX_DEPTH) Fail("nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
        Json* node = Place(std::move(container));
        frames.push_back({node, {}});
        return true;
    }

    bool Close()
    {
        frames.pop_back();
        return true;
    }

    const std::string& file;
    std::vector<Frame> frames;
};

} // namespace

std::string Excerpt(std::string_view text, std::size_t limit)
{
    std::string shown;
    std::size_t end = text.size();
    if (end > limit)
    {
        end = limit;
        // Back to the first byte of a character, so the cut never splits one.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    }
    for (std::size_t i = 0; i < end; ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        shown.push_back(c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c));
    }
    if (end < text.size()) shown.append("...");
    return shown;
}

Json ParseContentJson(std::string_view text, const std::string& file)
{
    Builder builder(file);
    Json::sax_parse(text, &builder);
    return std::move(builder.root);
}

std::string ReadContentFile(const std::string& file, std::size_t limit)
{
    std::error_code error;
    // Checked before opening: a folder or a pipe in its place must not stall the game.
    if (!std::filesystem::is_regular_file(file, error)) throw LevelFileError(file, "", "is not a readable file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelFileError(file, "", "cannot be read");
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::string text(error ? limit + 1 : std::min<std::uintmax_t>(size, limit) + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw LevelFileError(file, "", "cannot be read");
    if (static_cast<std::size_t>(in.gcount()) > limit)
        throw LevelFileError(file, "", "is larger than " + std::to_string(limit) + " bytes");
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

} // namespace Pomora::Orevane
