#pragma once

#include "Engine/Event.h"
#include "Engine/UI/Selectable.h"

#include <string>

namespace Engine::UI
{

class Text;

// An editable line of text. Clicking it starts editing: typed text is appended, Backspace
// removes the last character, Return or a click elsewhere ends editing. The text component
// shows the text (with a caret while editing); the placeholder shows while the text is empty.
class InputField : public Selectable
{
public:
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Raises onValueChanged when the text changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // In characters; 0 means no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }

    Text* TextComponent() const { return textComponent_; }
    void SetTextComponent(Text* text) { textComponent_ = text; }
    Text* Placeholder() const { return placeholder_; }
    void SetPlaceholder(Text* placeholder) { placeholder_ = placeholder; }

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::string text_;
    int characterLimit_ = 0;
    Text* textComponent_ = nullptr;
    Text* placeholder_ = nullptr;
    bool focused_ = false;
    float caretClock_ = 0.0f;
};

} // namespace Engine::UI
