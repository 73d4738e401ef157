/*
 * Checks and normalises a player's name in one pass: UTF-8 to UTF-16, NFC, a look at each code
 * point, and back to UTF-8. The checks run on the normalised text, so the length limit and the
 * refusals apply to what is returned.
 */
#include "Tools/leaderboard-service/PlayerName.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

namespace
{
constexpr int MAX_UNITS = MAX_NAME_LENGTH * 4; // UTF-16 units, with room for what NFC folds away

bool Refused(UChar32 c)
{
    switch (u_charType(c))
    {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        // Unassigned code points end up here too and pass unless they are noncharacters.
        return u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT) || u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL);
    }
}

bool Visible(UChar32 c)
{
    // Some ignorable characters get past Refused, such as U+3164, a letter by category that draws
    // nothing. They may stand in a name but do not make it visible.
    return !u_isUWhiteSpace(c) && !u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}
} // namespace

std::optional<std::string> PlayerName(std::string_view utf8)
{
    // The limit is in bytes, before normalising. No UTF-8 byte yields more than one UTF-16 unit,
    // so `wide` cannot overflow.
    if (utf8.empty() || utf8.size() > static_cast<std::size_t>(MAX_UNITS)) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    UChar wide[MAX_UNITS];
    int32_t wideLength = 0;
    // No substitute character: ill-formed UTF-8 is an error, not a replacement mark.
    u_strFromUTF8(wide, MAX_UNITS, &wideLength, utf8.data(), static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status)) return std::nullopt;
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    UChar normal[MAX_UNITS];
    const int32_t length = unorm2_normalize(nfc, wide, wideLength, normal, MAX_UNITS, &status);
    // NFC can lengthen a text as well; a result over MAX_UNITS sets an overflow error and is
    // refused here.
    if (U_FAILURE(status)) return std::nullopt;
    int points = 0;
    bool visible = false;
    // U16_NEXT moves i past one or two units, so a surrogate pair counts as one point.
    for (int32_t i = 0; i < length; ++points)
    {
        UChar32 c;
        U16_NEXT(normal, i, length, c);
        if (Refused(c)) return std::nullopt;
        visible = visible || Visible(c);
    }
    if (!visible || points > MAX_NAME_LENGTH) return std::nullopt;
    // A UTF-16 unit needs at most three bytes of UTF-8.
    char out[MAX_UNITS * 3];
    int32_t outLength = 0;
    u_strToUTF8(out, sizeof out, &outLength, normal, length, &status);
    if (U_FAILURE(status)) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(outLength));
}
