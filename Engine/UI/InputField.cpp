/*
 * Edits one string while the field has focus and mirrors it into the text component. Update
 * gathers typed characters and Backspace into a copy and commits it through SetText; LateUpdate
 * then draws the text, caret and placeholder. Focus is held both here and in PointerRouter, so
 * activation and deactivation tell the router as well.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Input.h"
#include "Engine/Render/Text/Utf8.h"
#include "Engine/Time.h"
#include "Engine/UI/PointerRouter.h"
#include "Engine/UI/Text.h"

#include <cmath>

namespace Engine::UI
{

namespace
{
// Byte length of the last UTF-8 character, so Backspace never splits one.
std::size_t LastCharacterLength(const std::string& text)
{
    // Steps back over continuation bytes (10xxxxxx) to the lead byte: for the two bytes C3 A9 it
    // returns 2. Empty text gives 0.
    std::size_t i = text.size();
    while (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0xC0) == 0x80)
        --i;
    return i > 0 ? text.size() - (i - 1) : text.size();
}
} // namespace

void InputField::SetText(std::string text)
{
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    text_ = std::move(text);
}

void InputField::ActivateInputField()
{
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caretClock_ = 0.0f;
    PointerRouter::SetFocus(this);
}

void InputField::DeactivateInputField()
{
    if (!focused_) return;
    // Cleared before SetFocus, which calls back into this method; the guard above then stops the
    // nested call and onEndEdit is raised once.
    focused_ = false;
    PointerRouter::SetFocus(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick()
{
    ActivateInputField();
}

void InputField::OnDisable()
{
    DeactivateInputField();
}

void InputField::Update()
{
    if (!focused_) return;
    caretClock_ += Time::UnscaledDeltaTime();
    std::string edited = text_;
    for (char32_t c : DecodeUtf8(Input::InputString()))
    {
        if (c < 0x20) continue;
        // Counts characters, not bytes. Text already over the limit is not cut; typing just adds
        // nothing.
        if (characterLimit_ > 0 && static_cast<int>(DecodeUtf8(edited).size()) >= characterLimit_) break;
        AppendUtf8(edited, c);
    }
    if (Input::GetKeyDown(Key::Backspace) && !edited.empty())
        edited.erase(edited.size() - LastCharacterLength(edited));
    SetText(std::move(edited));
    // Comes after SetText, so onEndEdit receives what was typed in this same frame.
    if (Input::GetKeyDown(Key::Return)) DeactivateInputField();
}

void InputField::LateUpdate()
{
    if (textComponent_)
    {
        const bool caretOn = focused_ && std::fmod(caretClock_, 1.0f) < 0.5f;
        textComponent_->SetText(caretOn ? text_ + "|" : text_);
    }
    if (placeholder_) placeholder_->SetEnabled(text_.empty() && !focused_);
}

} // namespace Engine::UI
