#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Core
{

// The languages the game's texts are written in.
enum class Language
{
    Chinese,
    English
};

// "zh" or "en": how options, settings and saves name a language.
std::string_view LanguageCode(Language language);
std::optional<Language> ParseLanguageCode(std::string_view code);

// Where a run learns its language, in the order they are asked.
struct LanguageSources
{
    std::string option;     // --lang
    std::string variable;   // RAIL_LANG
    std::string lcAll;      // LC_ALL
    std::string lcMessages; // LC_MESSAGES
    std::string lang;       // LANG, or the browser's language
};

// The language asked for by name (the option, then the variable), if any; an empty or unknown
// name asks for nothing.
std::optional<Language> AskedLanguage(const LanguageSources& sources);
// The system's: the first locale set of LC_ALL, LC_MESSAGES, LANG. Chinese for a Chinese
// locale, for none, C or POSIX; English for any other.
Language SystemLanguage(const LanguageSources& sources);
// The sources of this process's environment (the option left empty).
LanguageSources EnvironmentLanguageSources();

} // namespace Core
