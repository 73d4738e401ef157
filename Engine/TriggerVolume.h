#pragma once

#include "Engine/Behaviour.h"

#include <glm/glm.hpp>
#include <set>
#include <utility>
#include <vector>

namespace Engine
{

// A trigger shape on its object: a sphere or a box (turned and scaled with the object).
// When two volumes of different objects start to overlap, every behaviour of each object
// hears OnTriggerEnter with the other volume, once per contact; the contact ends when they
// part or either is switched off.
class TriggerVolume : public Behaviour
{
public:
    enum class Shape
    {
        Sphere,
        Box
    };

    TriggerVolume();
    ~TriggerVolume() override;

    Shape GetShape() const { return shape_; }
    void SetSphere(float radius, glm::vec3 center = glm::vec3(0.0f));
    void SetBox(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f));
    glm::vec3 Center() const { return center_; }
    void SetCenter(glm::vec3 center) { center_ = center; }
    float Radius() const { return radius_; }
    glm::vec3 Size() const { return size_; }

    bool Overlaps(const TriggerVolume& other) const;

private:
    Shape shape_ = Shape::Box;
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    float radius_ = 0.5f;
};

// The scene's current contacts between volumes.
class TriggerContacts
{
public:
    // Finds new contacts among the live volumes and tells both sides.
    void Update(const std::vector<TriggerVolume*>& volumes);
    void Forget(const TriggerVolume& volume);

private:
    using Pair = std::pair<const TriggerVolume*, const TriggerVolume*>;
    std::set<Pair> touching_;
};

} // namespace Engine
