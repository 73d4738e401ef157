#pragma once

#include "Engine/Behaviour.h"
#include "Engine/Event.h"

#include <string>

namespace Engine::UI
{
class Button;
class Text;
} // namespace Engine::UI

// The dialog an incoming invitation opens: a title, the inviter's words, agree and refuse.
class InviteDialog : public Engine::Behaviour
{
public:
    Engine::UI::Text* titleText = nullptr;
    Engine::UI::Text* contentText = nullptr;
    Engine::UI::Button* agreeButton = nullptr;
    Engine::UI::Button* refuseButton = nullptr;
    // Run after the dialog has hidden itself.
    Engine::Event<> OnAgree;
    Engine::Event<> OnRefuse;

    void setTitle(const std::string& title);
    void setContent(const std::string& content);
    void AgreeAction();
    void RefuseAction();

    void Awake() override;
};
