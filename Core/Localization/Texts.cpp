/*
 * Looks up texts by key in one of two tables parsed from embedded JSON and fills their numbered
 * placeholders. The language in use is file-level state that changes only through SetLanguage,
 * which raises LanguageChanged so that listeners can rewrite what they show. Configure comes
 * before UseSavedChoice, which relies on the asked and system languages it stored.
 */
#include "Core/Localization/Texts.h"

#include "Engine/Log.h"
#include "Engine/Storage/PersistentStorage.h"

#include <nlohmann/json.hpp>

namespace Core
{
namespace EmbeddedTexts
{
// Generated from Content/Languages at build time.
extern const std::string_view zh;
extern const std::string_view en;
} // namespace EmbeddedTexts

namespace
{
std::optional<Language> asked;
Language system = Language::Chinese;
Language current = Language::Chinese;

std::map<std::string, std::string> Parse(std::string_view source, std::string_view code)
{
    std::map<std::string, std::string> table;
    const nlohmann::json json = nlohmann::json::parse(source, nullptr, false);
    // With exceptions turned off, malformed JSON parses to a discarded value, which is no object
    // either, so both cases end in an empty table and Get then returns the keys.
    if (!json.is_object())
    {
        Engine::Log::Error("[Texts] The " + std::string(code) + " table is no JSON object");
        return table;
    }
    for (const auto& [key, value] : json.items())
        if (value.is_string()) table.emplace(key, value.get<std::string>());
    return table;
}
} // namespace

void Texts::Configure(std::optional<Language> askedLanguage, Language systemLanguage)
{
    asked = askedLanguage;
    system = systemLanguage;
    SetLanguage(asked.value_or(system));
}

void Texts::UseSavedChoice()
{
    if (asked) return;
    const auto saved = ParseLanguageCode(Engine::PersistentStorage::GetString(LanguageKey));
    SetLanguage(saved.value_or(system));
}

Language Texts::Current()
{
    return current;
}

void Texts::SetLanguage(Language language)
{
    // Listeners hear only real changes; configuring Chinese at start raises nothing, as current
    // already holds it.
    if (language == current) return;
    // Set before the event, because listeners fetch their texts through Get, which reads current.
    current = language;
    LanguageChanged().Invoke();
}

void Texts::Choose(Language language)
{
    Engine::PersistentStorage::SetString(LanguageKey, LanguageCode(language));
    SetLanguage(language);
}

Engine::Event<>& Texts::LanguageChanged()
{
    static Engine::Event<> changed;
    return changed;
}

const std::map<std::string, std::string>& Texts::Table(Language language)
{
    static const std::map<std::string, std::string> chinese = Parse(EmbeddedTexts::zh, "zh");
    static const std::map<std::string, std::string> english = Parse(EmbeddedTexts::en, "en");
    return language == Language::English ? english : chinese;
}

std::string Texts::Get(const std::string& key, Language language)
{
    const auto& table = Table(language);
    const auto found = table.find(key);
    return found == table.end() ? key : found->second;
}

std::string Texts::Get(const std::string& key)
{
    return Get(key, current);
}

std::string Texts::Fill(std::string_view pattern, const std::vector<std::string>& values)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i)
    {
        const std::size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        // One to three characters may stand between the braces: in "{12}" at i = 0, close is 3 and
        // passes, while "{}" and "{1000}" stay literal.
        if (close != std::string_view::npos && close > i + 1 && close <= i + 4)
        {
            std::size_t index = 0;
            bool digits = true;
            for (std::size_t k = i + 1; k < close && digits; ++k)
            {
                digits = pattern[k] >= '0' && pattern[k] <= '9';
                // A non-digit may leave a meaningless index, but digits is then false and the
                // index goes unused.
                index = index * 10 + static_cast<std::size_t>(pattern[k] - '0');
            }
            if (digits && index < values.size())
            {
                out += values[index];
                // Jumping to the closing brace means the inserted value is never scanned for
                // placeholders.
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string Texts::Format(const std::string& key, const std::vector<std::string>& args)
{
    return Fill(Get(key), args);
}

} // namespace Core
