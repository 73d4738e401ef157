/*
 * Finds which trigger volumes overlap and reports contacts that have just begun. Volumes register
 * with their scene when built; TriggerContacts::Update places the live ones in world space, tests
 * the pairs and compares the result with the contacts of the previous update. A pair is first
 * checked by bounding spheres, then by the exact test for its two shapes.
 */
#include "Engine/TriggerVolume.h"

#include "Engine/Scene.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{
namespace
{
struct WorldShape
{
    glm::vec3 center;
    std::array<glm::vec3, 3> axes;
    glm::vec3 half; // box half extents along its axes
    float radius;   // sphere
    bool sphere;
    float reach; // radius of a sphere holding the whole shape
};

WorldShape Place(const TriggerVolume& v)
{
    const SceneObject& object = v.Object();
    // A mirrored object has negative scale, and the tests need half extents that are not negative.
    const glm::vec3 scale = glm::abs(object.LossyScale());
    const glm::quat rotation = object.Rotation();
    WorldShape w;
    w.center = object.TransformPoint(v.Center());
    w.axes = {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 0, 1)};
    w.half = v.Size() * 0.5f * scale;
    w.sphere = v.GetShape() == TriggerVolume::Shape::Sphere;
    // A sphere stays round under uneven scale by taking the largest: radius 0.5 at scale (1, 2, 1)
    // becomes 1.
    w.radius = w.sphere ? v.Radius() * std::max({scale.x, scale.y, scale.z}) : 0.0f;
    // For a box this is the distance from centre to corner, so half extents (2, 3, 6) give 7.
    w.reach = w.sphere ? w.radius : glm::length(w.half);
    return w;
}

// Finds the box point nearest the sphere's centre by clamping along each box axis. A centre 5 out
// along an axis with half extent 2 clamps to 2, leaving a gap of 3, so a radius of 3 or more
// touches.
bool SphereBox(const WorldShape& sphere, const WorldShape& box)
{
    const glm::vec3 d = sphere.center - box.center;
    glm::vec3 closest = box.center;
    for (int i = 0; i < 3; ++i)
        closest += std::clamp(glm::dot(d, box.axes[i]), -box.half[i], box.half[i]) * box.axes[i];
    const glm::vec3 gap = sphere.center - closest;
    return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

// Separating axis test for two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b)
{
    // Nearly parallel edges have a cross product close to zero, where rounding alone could look
    // like a separation. This margin keeps such an axis from parting boxes that overlap.
    constexpr float kParallel = 1e-6f;
    float r[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::abs(r[i][j]) + kParallel;
        }
    const glm::vec3 d = b.center - a.center;
    // The offset between centres, expressed along the axes of a.
    const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
    // Face axes of a: the boxes are apart if the offset exceeds a's half extent plus the
    // projection of b.
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) >
            a.half[i] + b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2])
            return false;
    // The same for the face axes of b.
    for (int j = 0; j < 3; ++j)
    {
        const float proj = std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]);
        if (proj > b.half[j] + a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j])
            return false;
    }
    // Cross products of one edge direction from each box, which catch boxes that pass edge to
    // edge. An axis crossed with itself is zero, so for i = 0 only a's half extents 1 and 2 count.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const float rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    return true;
}
bool Overlap(const WorldShape& a, const WorldShape& b)
{
    const glm::vec3 d = a.center - b.center;
    const float reach = a.reach + b.reach;
    if (glm::dot(d, d) > reach * reach) return false;
    // A sphere's reach is its radius, so the check above was already exact.
    if (a.sphere && b.sphere) return true;
    if (a.sphere) return SphereBox(a, b);
    if (b.sphere) return SphereBox(b, a);
    return BoxBox(a, b);
}

} // namespace

TriggerVolume::TriggerVolume()
{
    OwnerScene().TriggerVolumes().Add(this);
}

TriggerVolume::~TriggerVolume()
{
    // Both lists hold raw pointers, so the volume must leave them before it dies. A stale contact
    // could also hide the first touch of a new volume at the same address.
    OwnerScene().TriggerVolumes().Remove(this);
    OwnerScene().Contacts().Forget(*this);
}

void TriggerVolume::SetSphere(float radius, glm::vec3 center)
{
    shape_ = Shape::Sphere;
    radius_ = radius;
    center_ = center;
}

void TriggerVolume::SetBox(glm::vec3 size, glm::vec3 center)
{
    shape_ = Shape::Box;
    size_ = size;
    center_ = center;
}

// Tests shapes alone: neither the enabled state nor a shared object matters here, unlike in
// Update.
bool TriggerVolume::Overlaps(const TriggerVolume& other) const
{
    return Overlap(Place(*this), Place(other));
}

void TriggerContacts::Update(const std::vector<TriggerVolume*>& volumes)
{
    // Placed once per frame; most pairs are then turned away by their bounding spheres.
    std::vector<TriggerVolume*> live;
    // Runs parallel to live: shapes[i] belongs to live[i].
    std::vector<WorldShape> shapes;
    for (TriggerVolume* v : volumes)
        if (v->IsActiveAndEnabled())
        {
            live.push_back(v);
            shapes.push_back(Place(*v));
        }

    std::set<Pair> now;
    std::vector<std::pair<TriggerVolume*, TriggerVolume*>> entered;
    for (std::size_t i = 0; i < live.size(); ++i)
        for (std::size_t j = i + 1; j < live.size(); ++j)
        {
            TriggerVolume* a = live[i];
            TriggerVolume* b = live[j];
            if (&a->Object() == &b->Object() || !Overlap(shapes[i], shapes[j])) continue;
            // Ordered by address, so a pair has the same key whichever volume is listed first.
            const Pair key = std::minmax<const TriggerVolume*>(a, b);
            now.insert(key);
            if (!touching_.contains(key)) entered.emplace_back(a, b);
        }
    // Pairs that parted or were switched off drop out here without a call. A pair touching in
    // updates 1 and 2, apart in 3 and touching in 4 is told in 1 and 4. The set is replaced before
    // any handler runs.
    touching_ = std::move(now);

    auto tell = [](TriggerVolume& self, TriggerVolume& other)
    {
        for (Behaviour* b : self.Object().GetComponents<Behaviour>())
            if (b->IsActiveAndEnabled()) b->OnTriggerEnter(other);
    };
    for (auto [a, b] : entered)
    {
        tell(*a, *b);
        tell(*b, *a);
    }
}

void TriggerContacts::Forget(const TriggerVolume& volume)
{
    std::erase_if(touching_, [&](const Pair& p) { return p.first == &volume || p.second == &volume; });
}

} // namespace Engine
