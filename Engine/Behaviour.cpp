/*
 * Carries the enabled flag and forwards timed work to the scene: sequences go to Sequences, named
 * calls to Invokes, both with this behaviour passed along as their owner. The table of named
 * methods is held here, and a name has to be registered before Invoke accepts it.
 */
#include "Engine/Behaviour.h"

#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SequenceRunner.h"

namespace Engine
{

void Behaviour::SetEnabled(bool enabled)
{
    // Setting the same value again does not reach the scene. On a real change the flag is stored
    // before Refresh, so the scene sees the new value.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    OwnerScene().Refresh(*this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return enabled_ && !destroyed_ && Object().ActiveInHierarchy();
}

SequenceHandle Behaviour::StartSequence(Sequence sequence)
{
    if (!IsActiveAndEnabled())
    {
        Log::Error("Sequence couldn't be started because the object '" + Name() +
                   "' is inactive or disabled");
        return {};
    }
    return OwnerScene().Sequences().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(const SequenceHandle& handle)
{
    SequenceHandle copy = handle;
    copy.Stop();
}

void Behaviour::StopAllSequences()
{
    OwnerScene().Sequences().StopAll(*this);
}

void Behaviour::RegisterInvokable(std::string name, std::function<void()> method)
{
    invokables_[std::move(name)] = std::move(method);
}

bool Behaviour::HasInvokable(const std::string& name) const
{
    return invokables_.contains(name);
}

void Behaviour::CallInvokable(const std::string& name)
{
    auto it = invokables_.find(name);
    if (it == invokables_.end()) return;
    // Called through a copy, because the method may register the same name again and so replace
    // the very function being run.
    std::function<void()> method = it->second;
    method();
}

void Behaviour::Invoke(const std::string& name, float seconds)
{
    // A single call is passed on as a repeat rate of 0.
    InvokeRepeating(name, seconds, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& name, float seconds, float repeatRate)
{
    // Checked when scheduling, so an unknown name is logged at once; CallInvokable would pass over
    // it silently.
    if (!HasInvokable(name))
    {
        Log::Error("Trying to Invoke method: " + Name() + "." + name + " couldn't be called.");
        return;
    }
    OwnerScene().Invokes().Schedule(*this, name, seconds, repeatRate);
}

void Behaviour::CancelInvoke()
{
    OwnerScene().Invokes().Cancel(*this);
}
void Behaviour::CancelInvoke(const std::string& name)
{
    OwnerScene().Invokes().Cancel(*this, name);
}
bool Behaviour::IsInvoking() const
{
    return OwnerScene().Invokes().Pending(*this);
}
bool Behaviour::IsInvoking(const std::string& name) const
{
    return OwnerScene().Invokes().Pending(*this, name);
}

} // namespace Engine
