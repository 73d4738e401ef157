/*
 * Settles which of two languages a run uses, from language codes, an explicit request and the
 * environment. Environment values are first copied into one LanguageSources, and the deciding
 * functions read only that struct, so the same rules serve sources filled in another way. An
 * explicit request may yield nothing, while the system locale yields a language in every case.
 */
#include "Core/Localization/Language.h"

#include <cctype>
#include <cstdlib>

namespace Core
{
namespace
{
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}
} // namespace

std::string_view LanguageCode(Language language)
{
    return language == Language::English ? "en" : "zh";
}

std::optional<Language> ParseLanguageCode(std::string_view code)
{
    const std::string lower = Lower(code);
    if (lower == "zh") return Language::Chinese;
    if (lower == "en") return Language::English;
    return std::nullopt;
}

std::optional<Language> AskedLanguage(const LanguageSources& sources)
{
    for (const std::string* asked : {&sources.option, &sources.variable})
        if (auto language = ParseLanguageCode(*asked)) return language;
    return std::nullopt;
}

Language SystemLanguage(const LanguageSources& sources)
{
    for (const std::string* locale : {&sources.lcAll, &sources.lcMessages, &sources.lang})
    {
        // The first non-empty locale decides alone; later ones are not consulted, even when it
        // names an unknown language.
        if (locale->empty()) continue;
        // language[_territory][.codeset][@modifier], or a browser's language-TERRITORY tag.
        const std::string name = Lower(locale->substr(0, locale->find_first_of("_-.@")));
        // "C.UTF-8" is cut to "c" and gives Chinese; "en_US.UTF-8" is cut to "en" and "fr" stays
        // whole, and both give English.
        if (name == "zh" || name == "c" || name == "posix") return Language::Chinese;
        return Language::English;
    }
    return Language::Chinese;
}

LanguageSources EnvironmentLanguageSources()
{
    LanguageSources sources;
    sources.variable = Variable("RAIL_LANG");
    sources.lcAll = Variable("LC_ALL");
    sources.lcMessages = Variable("LC_MESSAGES");
    sources.lang = Variable("LANG");
    return sources;
}

} // namespace Core
