/*
 * Turns engine callbacks into one ordered list of strings, so that calls on several objects
 * sharing a journal can be compared by order. The overrides go through Note, which writes the
 * entry before running the optional hook; whatever the hook sets off is therefore journalled after
 * its cause.
 */
#pragma once

#include "Engine/Behaviour.h"
#include "Engine/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

// A behaviour that writes each life-cycle call as "label:Call" into a shared journal.
class Recorder : public Engine::Behaviour
{
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal_(journal), label_(std::move(label))
    {
    }

    // Hooks may stay unset; an empty one is skipped.
    std::function<void()> onAwake, onEnable, onStart, onUpdate, onDisable;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", {}); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", {}); }
    void OnTriggerEnter(Engine::TriggerVolume&) override { Note("OnTriggerEnter", {}); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur", {}); }

private:
    void Note(const char* call, const std::function<void()>& then)
    {
        journal_.push_back(label_ + ":" + call);
        if (then) then();
    }
    // Held by reference, so the vector must outlive this behaviour.
    std::vector<std::string>& journal_;
    std::string label_;
};
