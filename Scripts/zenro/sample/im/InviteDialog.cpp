/*
 * Finds the dialog's texts and buttons among its children by name and turns button presses into
 * the OnAgree and OnRefuse events. Awake has to run before a title or content is set, since a text
 * that has not been found is passed over.
 */
#include "Scripts/zenro/sample/im/InviteDialog.h"

#include "Engine/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace
{
// Null both when no child has the name and when the child lacks the component, so callers need one
// test for either case.
template <class Widget> Widget* Child(Engine::SceneObject& root, const char* name)
{
    Engine::SceneObject* child = root.Find(name);
    return child ? child->GetComponent<Widget>() : nullptr;
}
} // namespace

void InviteDialog::Awake()
{
    titleText = Child<Engine::UI::Text>(Object(), "InviteTitleText");
    contentText = Child<Engine::UI::Text>(Object(), "InviteContentText");
    agreeButton = Child<Engine::UI::Button>(Object(), "AgreeButton");
    refuseButton = Child<Engine::UI::Button>(Object(), "RefuseButton");
    if (agreeButton) agreeButton->onClick.Add(this, &InviteDialog::AgreeAction);
    if (refuseButton) refuseButton->onClick.Add(this, &InviteDialog::RefuseAction);
}

void InviteDialog::setTitle(const std::string& title)
{
    if (titleText) titleText->SetText(title);
}

void InviteDialog::setContent(const std::string& content)
{
    if (contentText) contentText->SetText(content);
}

void InviteDialog::AgreeAction()
{
    // Hidden before the event runs, so a handler that shows the dialog again is not undone.
    Object().SetActive(false);
    OnAgree.Invoke();
}

void InviteDialog::RefuseAction()
{
    Object().SetActive(false);
    OnRefuse.Invoke();
}
