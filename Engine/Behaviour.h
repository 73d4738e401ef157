#pragma once

#include "Engine/Component.h"
#include "Engine/Sequence.h"

#include <functional>
#include <string>
#include <unordered_map>

namespace Engine
{

class TriggerVolume;

// A component with a life cycle. The engine calls, in order: Awake (when its object is first
// active), OnEnable, Start (before its first Update), Update and LateUpdate every frame,
// OnTriggerEnter on contact, OnDisable, OnDestroy.
class Behaviour : public Component
{
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(TriggerVolume& other) { (void)other; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // Runs the sequence at once up to its first wait. Fails (logged, empty handle) when the
    // behaviour is not active and enabled. Switching the behaviour off stops its sequences.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Timed calls by name, in game time; each scheduling is independent.
    void RegisterInvokable(std::string name, std::function<void()> method);
    bool HasInvokable(const std::string& name) const;
    void CallInvokable(const std::string& name);
    void Invoke(const std::string& name, float seconds);
    void InvokeRepeating(const std::string& name, float seconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

private:
    friend class Scene;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;
    bool started_ = false;
    bool awaitingBuild_ = false;
    bool destroyed_ = false;
    std::unordered_map<std::string, std::function<void()>> invokables_;
};

} // namespace Engine
