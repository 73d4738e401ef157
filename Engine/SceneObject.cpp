/*
 * Implements the nodes of the scene tree. Only the local position, rotation and scale are stored;
 * world values are worked out on each call by going up through the parents, so nothing has to be
 * updated when an ancestor moves. Siblings picks the list an object is kept in, the parent's
 * children or the scene's roots, and relinking relies on it. Changing the active flag or the
 * parent ends in the scene's RefreshTree, where behaviours wake, enable or disable.
 */
#include "Engine/SceneObject.h"

#include "Engine/Behaviour.h"
#include "Engine/Log.h"
#include "Engine/Math.h"
#include "Engine/Scene.h"

#include <algorithm>
#include <stdexcept>

namespace Engine
{

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const
{
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive ancestor the new flag is only remembered: no behaviour is enabled until
    // that ancestor is activated too.
    scene_.RefreshTree(*this);
}

glm::vec3 SceneObject::LocalEulerAngles() const
{
    return ToEuler(localRotation_);
}
void SceneObject::SetLocalEulerAngles(glm::vec3 degrees)
{
    localRotation_ = Euler(degrees);
}

glm::vec3 SceneObject::Position() const
{
    return parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void SceneObject::SetPosition(glm::vec3 p)
{
    localPosition_ = parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(p, 1.0f)) : p;
}

glm::quat SceneObject::Rotation() const
{
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void SceneObject::SetRotation(glm::quat q)
{
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 SceneObject::EulerAngles() const
{
    return ToEuler(Rotation());
}
void SceneObject::SetEulerAngles(glm::vec3 degrees)
{
    SetRotation(Euler(degrees));
}

glm::vec3 SceneObject::LossyScale() const
{
    // Multiplied axis by axis without regard to rotation, so it is only approximate for a rotated
    // child of an unevenly scaled parent.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

glm::vec3 SceneObject::Forward() const
{
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 SceneObject::Right() const
{
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 SceneObject::Up() const
{
    return Rotation() * glm::vec3(0, 1, 0);
}

glm::mat4 SceneObject::LocalMatrix() const
{
    glm::mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns amounts to rotation * scale: a point is scaled first, then
    // turned, then moved.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = glm::vec4(localPosition_, 1.0f);
    return m;
}

glm::mat4 SceneObject::LocalToWorld() const
{
    return parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

glm::mat4 SceneObject::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

glm::vec3 SceneObject::TransformPoint(glm::vec3 p) const
{
    return glm::vec3(LocalToWorld() * glm::vec4(p, 1.0f));
}
glm::vec3 SceneObject::InverseTransformPoint(glm::vec3 p) const
{
    return glm::vec3(WorldToLocal() * glm::vec4(p, 1.0f));
}
glm::vec3 SceneObject::TransformDirection(glm::vec3 d) const
{
    // Uses the rotation alone, so position and scale have no effect and the length is kept.
    return Rotation() * d;
}
glm::vec3 SceneObject::InverseTransformDirection(glm::vec3 d) const
{
    return glm::inverse(Rotation()) * d;
}

void SceneObject::Rotate(glm::vec3 degrees)
{
    SetLocalRotation(localRotation_ * Euler(degrees));
}

std::vector<SceneObject*>& SceneObject::Siblings()
{
    return parent_ ? parent_->children_ : scene_.roots_;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays)
{
    if (parent == parent_) return;
    // A parent below this object would close a loop, and walks up the parents would never end.
    if (parent && (&parent->scene_ != &scene_ || parent == this || parent->IsChildOf(*this)))
    {
        Log::Error("Cannot parent '" + name_ + "' under '" + parent->name_ + "'");
        return;
    }
    // Read before relinking, since these go through the old parent.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    // Siblings depends on parent_, so the object leaves the old list before the change and joins
    // the new one after it.
    std::erase(Siblings(), this);
    parent_ = parent;
    Siblings().push_back(this);

    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->LossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. A
        // zero axis cannot be divided out, so the world value is kept as it is.
        for (int i = 0; i < 3; ++i)
            localScale_[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
    scene_.RefreshTree(*this);
}

SceneObject& SceneObject::GetChild(int index) const
{
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("child index " + std::to_string(index) + " out of range of '" + name_ + "'");
    return *children_[static_cast<std::size_t>(index)];
}

SceneObject* SceneObject::Find(std::string_view path) const
{
    const SceneObject* at = this;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" means "a/b", and an empty path ends in null.
        if (step.empty()) continue;
        // Takes the first living child of that name and does not come back for another: if the
        // first "a" lacks "b", "a/b" fails even when a second "a" has one.
        auto it = std::find_if(at->children_.begin(), at->children_.end(),
                               [&](SceneObject* c) { return c->name_ == step && !c->destroyed_; });
        if (it == at->children_.end()) return nullptr;
        at = *it;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const
{
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

int SceneObject::SiblingIndex() const
{
    auto& siblings = const_cast<SceneObject*>(this)->Siblings();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index)
{
    auto& siblings = Siblings();
    std::erase(siblings, this);
    // The index counts places among the others, as this object is already out: in a, b, c, moving
    // a to 1 gives b, a, c. Large values clamp to the end.
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

SceneObject& SceneObject::Root()
{
    SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

void SceneObject::Attached(Component& component)
{
    // Register may run Awake at once, so AddComponent stores the component first and Awake can
    // find it with GetComponent.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) scene_.Register(*behaviour);
}

bool SceneObject::SendMessage(const std::string& method)
{
    bool answered = false;
    // GetComponents returns a separate list, so an invokable may add components without upsetting
    // the loop.
    for (Behaviour* b : GetComponents<Behaviour>())
        if (b->HasInvokable(method))
        {
            b->CallInvokable(method);
            answered = true;
        }
    return answered;
}

} // namespace Engine
