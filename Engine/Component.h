#pragma once

#include <string>
#include <string_view>

namespace Engine
{

class SceneObject;
class Scene;

// Anything attached to a scene object. Components are made by SceneObject::AddComponent only,
// and Object() is already valid inside the derived constructor.
class Component
{
public:
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *object_; }
    Scene& OwnerScene() const;
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;

protected:
    Component();

private:
    SceneObject* object_;
};

namespace detail
{
// Set by AddComponent around construction so the base constructor can pick up its object.
struct ConstructingOwner
{
    explicit ConstructingOwner(SceneObject& object);
    ~ConstructingOwner();
    SceneObject* previous;
};
} // namespace detail

} // namespace Engine
