#pragma once

#include "Core/Localization/Language.h"
#include "Engine/Event.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Core
{

// Every text a player reads, looked up by key in the table of the language in use (the tables
// of Content/Languages, built into the game). A text may hold placeholders {0}, {1} … that
// Format fills in.
class Texts
{
public:
    static constexpr const char* LanguageKey = "Settings Language";

    // How a run starts: the language asked for (it wins over the player's saved choice), and
    // the system's, used when neither says.
    static void Configure(std::optional<Language> asked, Language system);
    // The player's saved choice, unless a language was asked for; a scene calls it before it
    // builds its texts, when the saves are in place.
    static void UseSavedChoice();
    static Language Current();
    // Switches at once; every open screen follows through LanguageChanged.
    static void SetLanguage(Language language);
    // Switches and keeps the choice for the next runs.
    static void Choose(Language language);
    static Engine::Event<>& LanguageChanged();

    // The key itself when the table has no such text (a name that is already its own text).
    static std::string Get(const std::string& key);
    static std::string Get(const std::string& key, Language language);
    static std::string Format(const std::string& key, const std::vector<std::string>& args);
    // Fills {n} with the n-th argument; the arguments' own braces stay as they are.
    static std::string Fill(std::string_view pattern, const std::vector<std::string>& args);

    static const std::map<std::string, std::string>& Table(Language language);
};

} // namespace Core
