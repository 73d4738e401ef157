/*
 * Runs the life of scene objects and their behaviours from creation to freeing. A new behaviour
 * goes through Register to Refresh, which compares the state it should have with the flags it
 * carries and calls Awake, OnEnable or OnDisable to match. The frame phases pass over behaviours
 * that are not live. Destroy only marks and queues an object; FlushDestroyed hands the queue to
 * DestroyNow, which runs the callbacks before it unlinks and frees. Callbacks can call back into
 * the scene, so much of the order here, such as setting a flag before the call it stands for,
 * guards against re-entry.
 */
#include "Engine/Scene.h"

#include "Engine/Animator.h"
#include "Engine/Behaviour.h"
#include "Engine/Log.h"
#include "Engine/SceneManager.h"
#include "Engine/SequenceRunner.h"
#include "Engine/Time.h"
#include "Engine/TriggerVolume.h"

#include <unordered_set>

namespace Engine
{

Scene::Scene(std::string name)
    : name_(std::move(name)), sequences_(std::make_unique<SequenceRunner>()),
      invokes_(std::make_unique<InvokeScheduler>()), contacts_(std::make_unique<TriggerContacts>())
{
}

Scene::~Scene()
{
    // Cleared while all members still exist, because the teardown callbacks may use the object
    // list, the sequences and the invokes.
    Clear();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent)
{
    // A refused parent is logged and the object becomes a root instead, so the caller still gets a
    // usable reference.
    if (parent && &parent->scene_ != this)
    {
        Log::Error("'" + name + "' cannot be created under '" + parent->Name() + "' of another scene");
        parent = nullptr;
    }
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& object = *objects_.back();
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    return object;
}

void Scene::Build(const std::function<void()>& build)
{
    // A counter rather than a flag, so builds can nest: an Instantiate inside a builder only adds
    // to the waiting list, and the outermost Build wakes them all.
    ++building_;
    try
    {
        build();
    }
    catch (...)
    {
        --building_;
        throw;
    }
    if (--building_ > 0) return;
    std::vector<Behaviour*> waking = std::move(awaitingBuild_);
    awaitingBuild_.clear();
    // Every flag is cleared before the first wake, because Refresh ignores a behaviour that still
    // waits. An Awake that activates other objects can thus wake later entries early; their own
    // turn then finds nothing left to do.
    for (Behaviour* b : waking)
        b->awaitingBuild_ = false;
    for (Behaviour* b : waking)
        Refresh(*b);
}

SceneObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    SceneObject* root = nullptr;
    Build(
        [&]
        {
            root = &CreateObject(objectTemplate.Name(), parent);
            objectTemplate.Build(*root);
        });
    return *root;
}

SceneObject& Scene::Instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                                SceneObject* parent)
{
    SceneObject* root = nullptr;
    Build(
        [&]
        {
            root = &CreateObject(objectTemplate.Name(), parent);
            objectTemplate.Build(*root);
            // Placed inside the build, so Awake and OnEnable already see the final position and
            // rotation.
            root->SetPosition(position);
            root->SetRotation(rotation);
        });
    return *root;
}

void Scene::Destroy(SceneObject& object)
{
    // A repeated request is ignored, so an object is queued once. Only the object itself is
    // flagged here; its descendants get their flag in DestroyNow and can still be found until
    // then.
    if (&object.scene_ != this || object.destroyed_) return;
    object.destroyed_ = true;
    doomed_.push_back(&object);
}

SceneObject* Scene::FindObject(std::string_view nameOrPath, bool includeInactive) const
{
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    // Each object with the first name is tried in turn: if the first "a" has no child "b", "a/b"
    // goes on to the next "a". An inactive match is passed over in the same way.
    for (auto& object : objects_)
    {
        if (object->destroyed_ || object->name_ != first) continue;
        SceneObject* found =
            slash == std::string_view::npos ? object.get() : object->Find(nameOrPath.substr(slash + 1));
        if (found && (includeInactive || found->ActiveInHierarchy())) return found;
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::FindObjectsWithTag(std::string_view tag, bool includeInactive) const
{
    std::vector<SceneObject*> found;
    for (auto& object : objects_)
        if (!object->destroyed_ && object->tag_ == tag && (includeInactive || object->ActiveInHierarchy()))
            found.push_back(object.get());
    return found;
}

void Scene::Register(Behaviour& behaviour)
{
    behaviours_.push_back(&behaviour);
    if (building_ > 0)
    {
        behaviour.awaitingBuild_ = true;
        awaitingBuild_.push_back(&behaviour);
        return;
    }
    Refresh(behaviour);
}

void Scene::Refresh(Behaviour& b)
{
    // A waiting behaviour is left to the end of the build, and a destroyed one must not wake
    // again.
    if (b.destroyed_ || b.awaitingBuild_) return;
    bool active = b.Object().ActiveInHierarchy();
    if (active && !b.awoken_)
    {
        // Set before the call: if Awake toggles its own object, the nested Refresh must not run
        // Awake a second time. live_ is set ahead of OnEnable and OnDisable for the same reason.
        b.awoken_ = true;
        b.Awake();
        if (b.destroyed_) return;
        // Awake may have deactivated the object, in which case OnEnable must not follow.
        active = b.Object().ActiveInHierarchy();
    }
    const bool wanted = active && b.enabled_;
    if (wanted && !b.live_)
    {
        b.live_ = true;
        b.OnEnable();
    }
    else if (!wanted && b.live_)
    {
        b.live_ = false;
        sequences_->StopAll(b);
        b.OnDisable();
    }
    else if (!wanted && b.awoken_)
        sequences_->StopAll(b); // ones started from Awake
}

void Scene::RefreshTree(SceneObject& object)
{
    for (Behaviour* b : object.GetComponents<Behaviour>())
        Refresh(*b);
    // Copied, since a callback may reparent or reorder children while the loop runs.
    const std::vector<SceneObject*> children = object.children_;
    for (SceneObject* child : children)
        RefreshTree(*child);
}

template <class F> void Scene::ForLiveBehaviours(F&& call)
{
    // Index loop: behaviours made meanwhile are appended and wait for the next frame.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // The flags are read just before each call, as an earlier callback in the same pass may
        // have disabled or destroyed this behaviour.
        Behaviour* b = behaviours_[i];
        if (b->live_ && !b->destroyed_) call(*b);
    }
}

void Scene::RunStarts()
{
    ForLiveBehaviours(
        [](Behaviour& b)
        {
            if (b.started_) return;
            b.started_ = true;
            b.Start();
        });
}

void Scene::RunUpdates()
{
    ForLiveBehaviours(
        [](Behaviour& b)
        {
            // A behaviour first enabled after RunStarts has not had Start yet, so its updates wait
            // until a later RunStarts has called it.
            if (b.started_) b.Update();
        });
}

void Scene::RunLateUpdates()
{
    ForLiveBehaviours(
        [](Behaviour& b)
        {
            if (b.started_) b.LateUpdate();
        });
}

void Scene::DeliverFocus(bool focused)
{
    ForLiveBehaviours([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Scene::RunSequences()
{
    sequences_->Tick();
    invokes_->Tick();
}

void Scene::RunAnimators()
{
    const auto& animators = animators_.Items();
    for (std::size_t i = 0, count = animators.size(); i < count; ++i)
    {
        Animator* a = animators[i];
        if (a->live_) a->Advance(a->UsesUnscaledTime() ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

void Scene::RunTriggers()
{
    contacts_->Update(volumes_.Items());
}

void Scene::RunEndOfFrame()
{
    sequences_->TickEndOfFrame();
}

void Scene::FlushDestroyed()
{
    // Destroy calls made while destroying are carried out in the same flush.
    while (!doomed_.empty())
    {
        std::vector<SceneObject*> batch = std::move(doomed_);
        doomed_.clear();
        DestroyNow(std::move(batch));
    }
}

void Scene::DestroyNow(std::vector<SceneObject*> doomed)
{
    std::vector<SceneObject*> all;
    std::unordered_set<SceneObject*> seen;
    auto collect = [&](auto& self, SceneObject* o) -> void
    {
        // An object can be queued together with its ancestor; the set keeps it from being
        // collected twice and hearing OnDestroy twice.
        if (!seen.insert(o).second) return;
        all.push_back(o);
        o->destroyed_ = true;
        for (SceneObject* child : o->children_)
            self(self, child);
    };
    for (SceneObject* o : doomed)
        collect(collect, o);

    // Everyone is disabled, then everyone hears OnDestroy, and only then is memory freed, so
    // callbacks may still look at each other.
    std::vector<Behaviour*> dying;
    for (SceneObject* o : all)
        for (Behaviour* b : o->GetComponents<Behaviour>())
        {
            // Marked before any callback runs, so a Refresh triggered from one cannot wake or
            // enable a dying behaviour.
            b->destroyed_ = true;
            dying.push_back(b);
        }
    for (Behaviour* b : dying)
    {
        // Done even for behaviours that are not live, so no invoke or sequence is left pointing at
        // freed memory.
        invokes_->Cancel(*b);
        sequences_->StopAll(*b);
        if (!b->live_) continue;
        b->live_ = false;
        b->OnDisable();
    }
    // A behaviour whose object was never active has had no Awake, and so gets no OnDestroy either.
    for (Behaviour* b : dying)
        if (b->awoken_) b->OnDestroy();

    // Only the tops of the dying subtrees sit in a list that outlives them. Destroying "a" with
    // its child "b" unlinks "a" alone, as the child list holding "b" goes with "a".
    for (SceneObject* o : all)
        if (!o->parent_ || !seen.contains(o->parent_)) std::erase(o->Siblings(), o);
    std::unordered_set<Behaviour*> dead(dying.begin(), dying.end());
    std::erase_if(behaviours_, [&](Behaviour* b) { return dead.contains(b); });
    std::erase_if(awaitingBuild_, [&](Behaviour* b) { return dead.contains(b); });
    std::erase_if(doomed_, [&](SceneObject* o) { return seen.contains(o); });

    std::vector<std::unique_ptr<SceneObject>> kept, freed;
    // Ownership is split before listeners are told: they can still read the dying object, but a
    // search of the scene no longer finds it.
    for (auto& o : objects_)
        (seen.contains(o.get()) ? freed : kept).push_back(std::move(o));
    objects_ = std::move(kept);
    for (auto& o : freed)
        SceneManager::ObjectDestroyed().Invoke(*o);
    freed.clear();
}

void Scene::Clear()
{
    // OnDestroy may create objects; a few rounds catch those, and a scene that keeps making
    // more is freed without further callbacks.
    for (int round = 0; round < 16 && !objects_.empty(); ++round)
    {
        std::vector<SceneObject*> everything;
        for (auto& o : objects_)
            everything.push_back(o.get());
        // Every object is taken below, so requests already queued are covered.
        doomed_.clear();
        DestroyNow(std::move(everything));
    }
    sequences_->StopEverything();
}

void Destroy(SceneObject& object)
{
    object.OwnerScene().Destroy(object);
}

SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent)
{
    Scene& scene = parent ? parent->OwnerScene() : SceneManager::CurrentScene();
    return scene.Instantiate(objectTemplate, parent);
}

} // namespace Engine
