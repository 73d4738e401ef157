#pragma once

#include "Engine/Behaviour.h"

#include <string>
#include <vector>

namespace Engine::UI
{
class Text;
}

namespace Core
{

// Keeps a text in the language in use: writes the table's text for its key (placeholders
// filled with its arguments) now, when the object comes on, and whenever the language changes,
// until something else writes that text.
class LocalizedText : public Engine::Behaviour
{
public:
    // On the text's own object, reusing the one already there.
    static LocalizedText& Show(Engine::UI::Text& text, std::string key, std::vector<std::string> args = {});

    const std::string& Key() const { return key; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    void Write();

    Engine::UI::Text* text = nullptr;
    std::string key;
    std::vector<std::string> args;
    std::string written;
};

} // namespace Core
