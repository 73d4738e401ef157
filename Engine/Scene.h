#pragma once

#include "Engine/ObjectTemplate.h"
#include "Engine/SceneObject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Behaviour;
class SequenceRunner;
class InvokeScheduler;
class Animator;
class TriggerVolume;
class TriggerContacts;

// Pointers to the components of one kind that take part in a frame phase.
template <class T> class ComponentRegistry
{
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& Items() const { return items_; }

private:
    std::vector<T*> items_;
};

// Owns its scene objects. Destruction is deferred to the end of the frame.
class Scene
{
public:
    explicit Scene(std::string name = "");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds the template's tree under `parent`; Awake and OnEnable run once the tree is whole.
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                             SceneObject* parent = nullptr);
    // Runs `build`; behaviours added meanwhile wake when it returns, not one by one.
    void Build(const std::function<void()>& build);
    void Destroy(SceneObject& object);
    // Destroys every object now, with the usual callbacks; the scene stays usable.
    void Clear();

    // By name, or by a path "a/b" whose first name may be anywhere in the scene.
    SceneObject* FindObject(std::string_view nameOrPath, bool includeInactive = false) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        for (auto& object : objects_)
            if (!object->destroyed_ && (includeInactive || object->ActiveInHierarchy()))
                if (T* t = object->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (auto& object : objects_)
            if (!object->destroyed_ && (includeInactive || object->ActiveInHierarchy()))
                for (T* t : object->GetComponents<T>())
                    found.push_back(t);
        return found;
    }
    const std::vector<SceneObject*>& RootObjects() const { return roots_; }
    int ObjectCount() const { return static_cast<int>(objects_.size()); }

    // Frame phases, called by the frame loop in this order.
    void RunStarts();
    void RunUpdates();
    void RunSequences();
    void RunAnimators();
    void RunTriggers();
    void RunLateUpdates();
    void FlushDestroyed();
    void RunEndOfFrame();
    void DeliverFocus(bool focused);

    SequenceRunner& Sequences() { return *sequences_; }
    InvokeScheduler& Invokes() { return *invokes_; }
    ComponentRegistry<Animator>& Animators() { return animators_; }
    ComponentRegistry<TriggerVolume>& TriggerVolumes() { return volumes_; }
    TriggerContacts& Contacts() { return *contacts_; }

private:
    friend class SceneObject;
    friend class Behaviour;
    void Register(Behaviour& behaviour);
    void Refresh(Behaviour& behaviour);
    void RefreshTree(SceneObject& object);
    template <class F> void ForLiveBehaviours(F&& call);
    void DestroyNow(std::vector<SceneObject*> doomed);

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> awaitingBuild_;
    std::vector<SceneObject*> doomed_;
    int building_ = 0;
    std::unique_ptr<SequenceRunner> sequences_;
    std::unique_ptr<InvokeScheduler> invokes_;
    ComponentRegistry<Animator> animators_;
    ComponentRegistry<TriggerVolume> volumes_;
    std::unique_ptr<TriggerContacts> contacts_;
};

// Conveniences over the object's own scene, or the current scene when none is given.
void Destroy(SceneObject& object);
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);

} // namespace Engine
