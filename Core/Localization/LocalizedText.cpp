/*
 * Keeps a caption translated by remembering its key, its arguments and the string last written.
 * Show stores these and writes at once; enabling and each language change go through Apply, which
 * rewrites only while the caption still holds that string.
 */
#include "Core/Localization/LocalizedText.h"

#include "Core/Localization/Texts.h"
#include "Engine/SceneObject.h"
#include "Engine/UI/Text.h"

namespace Core
{

LocalizedText& LocalizedText::Show(Engine::UI::Text& text, std::string key, std::vector<std::string> args)
{
    LocalizedText* localized = text.Object().GetComponent<LocalizedText>();
    if (!localized) localized = &text.Object().AddComponent<LocalizedText>();
    localized->text = &text;
    localized->key = std::move(key);
    localized->args = std::move(args);
    localized->Write();
    return *localized;
}

void LocalizedText::Write()
{
    written = Texts::Fill(Texts::Get(key), args);
    text->SetText(written);
}

void LocalizedText::Apply()
{
    // A name or number written over the caption since is no longer ours to translate.
    if (text && text->GetText() == written) Write();
}

void LocalizedText::OnEnable()
{
    // Catches up with a language change that came while the component was off and not subscribed.
    Apply();
    Texts::LanguageChanged().Add(this, &LocalizedText::Apply);
}

void LocalizedText::OnDisable()
{
    Texts::LanguageChanged().Remove(this, &LocalizedText::Apply);
}

} // namespace Core
