/*
 * Hands each component its object through a thread-local pointer, so derived constructors need not
 * pass it on. ConstructingOwner sets the pointer, the Component constructor takes it, and the
 * remaining methods forward to that object.
 */
#include "Engine/Component.h"

#include "Engine/SceneObject.h"

#include <stdexcept>
#include <utility>

namespace Engine
{
namespace
{
thread_local SceneObject* constructingOwner = nullptr;
} // namespace

detail::ConstructingOwner::ConstructingOwner(SceneObject& object) : previous(constructingOwner)
{
    constructingOwner = &object;
}

detail::ConstructingOwner::~ConstructingOwner()
{
    constructingOwner = previous;
}

// Taking the pointer also clears it, so one ConstructingOwner serves one component; another built
// without its own ends in the throw below.
Component::Component() : object_(std::exchange(constructingOwner, nullptr))
{
    if (!object_) throw std::logic_error("components are created with SceneObject::AddComponent");
}

Scene& Component::OwnerScene() const
{
    return object_->OwnerScene();
}
const std::string& Component::Name() const
{
    return object_->Name();
}
const std::string& Component::Tag() const
{
    return object_->Tag();
}
bool Component::CompareTag(std::string_view tag) const
{
    return object_->CompareTag(tag);
}

} // namespace Engine
