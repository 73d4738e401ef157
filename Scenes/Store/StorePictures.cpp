/*
 * Draws the store's pictures in memory with a small software rasteriser and registers them as
 * sprites built on demand. Triangles turns a diorama's parts into lit view-space triangles, and
 * Draw fits them to the square, fills them against a depth buffer and averages the samples down.
 * Picture then dims a locked cell and paints a padlock on it. The padlock and the video icon are
 * not meshes but signed-distance shapes blended by Paint, so the order of the Paint calls is their
 * stacking order.
 */
#include "Scenes/Store/StorePictures.h"

#include "Engine/Render/Mesh.h"
#include "Scenes/Board/Board.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace Scenes::StorePictures
{

namespace
{

// Drawn this many times larger, then averaged down: smooth edges without a GPU.
constexpr int SUPERSAMPLE = 2;
// Side in pixels of a finished cell; with the supersampling it is rasterised at 512 by 512.
constexpr int CELL_PICTURE = 256;

struct Vertex
{
    glm::vec3 position; // view space
    glm::vec3 color;    // lit
};

// The board's sun and sky, so the pictures are lit as the board is.
glm::vec3 Lit(const glm::vec3& color, const glm::vec3& normal)
{
    // The normal must have unit length. One facing straight up gets the full sky colour and about
    // 0.90 of the sun, so its red light is 0.5 + 0.62 * 0.90, about 1.06. After the factor of
    // 1.25, a red of 0.5 becomes about 0.66, and one of 0.8 is cut to 1.
    const glm::vec3 towardsSun = glm::normalize(glm::vec3(0.3f, 0.9f, -0.3f));
    const glm::vec3 sky(0.5f, 0.52f, 0.6f), ground(0.34f, 0.32f, 0.38f), sun(1.0f, 0.97f, 0.92f);
    const glm::vec3 ambient = glm::mix(ground, sky, normal.y * 0.5f + 0.5f);
    const glm::vec3 light = ambient + sun * 0.62f * std::max(0.0f, glm::dot(normal, towardsSun));
    return glm::min(color * light * 1.25f, glm::vec3(1.0f));
}

// Seen from the front, above and a little to the left, as a player sees the board.
glm::mat4 View()
{
    // The view is left-handed, so z grows away from the eye and the smaller z is the nearer one.
    // Draw relies on this in its depth test, and uses x and y without a perspective divide.
    const glm::vec3 target(0.0f, -0.2f, 0.0f);
    const glm::vec3 from = target + glm::vec3(-3.5f, 7.0f, -7.0f);
    return glm::lookAtLH(from, target, glm::vec3(0.0f, 1.0f, 0.0f));
}

// Flattens the parts into one list in view space, so that Draw can measure the whole diorama
// before it places a pixel.
std::vector<std::array<Vertex, 3>> Triangles(const std::vector<DioramaPart>& parts)
{
    const glm::mat4 view = View();
    std::vector<std::array<Vertex, 3>> triangles;
    for (const DioramaPart& part : parts)
    {
        const auto mesh = Engine::MeshRegistry::Find(part.mesh);
        // A part without a usable mesh is left out and the rest is still drawn; if none has one,
        // Draw returns a transparent picture.
        if (!mesh || !mesh->IsValid()) continue;
        const glm::mat4 model = part.Model();
        // The inverse transpose keeps normals at right angles to their surfaces under uneven
        // scales, such as the ground slab's 4.4, 0.3, 3.4. It needs a scale without zeros, and the
        // result is normalised again below because its length changes.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(model)));
        const glm::vec3 tint(part.color.r, part.color.g, part.color.b);
        // Indices left over after the last whole triple are ignored.
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
        {
            std::array<Vertex, 3> triangle;
            for (std::size_t k = 0; k < 3; ++k)
            {
                const std::uint32_t v = mesh->indices[i + k];
                const Engine::Color& c = mesh->colors[v];
                // Lit once a corner: the models are low-poly, so this reads as the board does.
                triangle[k] = {
                    glm::vec3(view * model * glm::vec4(mesh->positions[v], 1.0f)),
                    Lit(glm::vec3(c.r, c.g, c.b) * tint, glm::normalize(normals * mesh->normals[v]))};
            }
            triangles.push_back(triangle);
        }
    }
    return triangles;
}

float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    // Twice the signed area of the triangle a, b, p: zero on the line through a and b, with a sign
    // that tells the side. Divided by the length of ab it is the distance to that line: for a (0,
    // 0), b (4, 0) and p (1, 2) it gives 8, and 8 / 4 = 2.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Paints a shape given by its signed distance in pixels (negative inside) over the picture.
void Paint(std::vector<std::uint8_t>& rgba, int size, const std::function<float(glm::vec2)>& distance,
           const glm::vec3& color)
{
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // The pixel's centre is measured, and the edge fades over one pixel: a distance of
            // -0.5 covers it fully, 0 by half, and 0.5 not at all.
            const float cover = std::clamp(0.5f - distance({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            // Colours are stored without alpha multiplied in, so the blend is divided by the new
            // alpha. White at a cover of 0.25 on an empty pixel stays 255 with an alpha of 64,
            // instead of turning dark. The skip above keeps out over zero.
            const float a = p[3] / 255.0f, out = cover + a * (1.0f - cover);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(
                    std::lround((color[c] * 255.0f * cover + p[c] * a * (1.0f - cover)) / out));
            p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
        }
}

float RoundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float radius)
{
    // The corner radius lies within half, so it doesn't enlarge the box. With half (10, 10),
    // radius 2 and a point 13 to the right of the centre, q is (5, -8) and the result is 5 + 0 - 2
    // = 3 pixels outside.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A padlock over the middle: what every locked cell has in common, whatever its skin.
void DrawPadlock(std::vector<std::uint8_t>& rgba, int size)
{
    // All measures are shares of this length, so the lock scales with the picture. Rows run
    // downwards, so subtracting from y moves the shackle up.
    const float s = static_cast<float>(size) * 0.62f;
    const glm::vec2 body(0.5f * size, 0.56f * size), shackle = body - glm::vec2(0.0f, 0.12f * s);
    const glm::vec3 ink(0.24f, 0.23f, 0.29f), metal(0.97f, 0.76f, 0.25f), dark(0.55f, 0.38f, 0.08f);
    const float ring = 0.13f * s, thick = 0.045f * s;
    const glm::vec2 half = glm::vec2(0.2f, 0.15f) * s;
    // Distance to a band 2 * thick wide around a circle of radius ring; grow widens it on both
    // sides for the outline.
    auto shackleShape = [&](glm::vec2 p, float grow)
    {
        const float arc = std::abs(glm::length(p - shackle) - ring) - thick - grow;
        return p.y > shackle.y ? std::max(arc, std::abs(p.x - shackle.x) - ring - thick - grow) : arc;
    };
    // Both dark outlines go down first, then the shackle, then the body. The shackle thus cuts
    // through the body's outline, and the body hides the lower part of the ring, so the shackle
    // seems to enter it.
    Paint(
        rgba, size, [&](glm::vec2 p) { return shackleShape(p, 0.03f * s); }, ink);
    Paint(
        rgba, size, [&](glm::vec2 p) { return RoundedBox(p, body, half + 0.03f * s, 0.07f * s); }, ink);
    Paint(
        rgba, size, [&](glm::vec2 p) { return shackleShape(p, 0.0f); }, glm::vec3(0.85f, 0.85f, 0.9f));
    Paint(
        rgba, size, [&](glm::vec2 p) { return RoundedBox(p, body, half, 0.05f * s); }, metal);
    // The keyhole is a disc a little above the body's centre, joined by a narrow slot reaching
    // below it.
    Paint(
        rgba, size,
        [&](glm::vec2 p) { return glm::length(p - body + glm::vec2(0, 0.025f * s)) - 0.035f * s; }, dark);
    Paint(
        rgba, size,
        [&](glm::vec2 p)
        { return RoundedBox(p, body + glm::vec2(0, 0.035f * s), glm::vec2(0.014f, 0.05f) * s, 0.01f * s); },
        dark);
}

// Greyed and darkened: the skin can be told, but it plainly is not the player's yet.
void Dim(std::vector<std::uint8_t>& rgba)
{
    for (std::size_t i = 0; i < rgba.size(); i += 4)
    {
        // Taken before the channels are overwritten, as all three need the same grey. Pure red
        // (255, 0, 0) has a grey of 76.5 and becomes (154, 21, 21); alpha is left alone.
        const float grey = 0.3f * rgba[i] + 0.59f * rgba[i + 1] + 0.11f * rgba[i + 2];
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>(std::lround((rgba[i + c] * 0.65f + grey * 0.35f) * 0.8f));
    }
}

Engine::Sprite Picture(const std::vector<DioramaPart>& parts, bool locked)
{
    auto texture = Draw(parts, CELL_PICTURE);
    if (!locked) return {"", texture};
    // Works on a copy of the pixels. Dimming comes before the padlock, which would otherwise lose
    // its own colours too.
    std::vector<std::uint8_t> rgba = texture->Pixels();
    Dim(rgba);
    DrawPadlock(rgba, CELL_PICTURE);
    return {"", Engine::Texture2D::Create(CELL_PICTURE, CELL_PICTURE, std::move(rgba))};
}

// A rounded screen with a play mark: the badge of products paid for with videos, and the
// coins-for-a-video button.
Engine::Sprite VideoIcon()
{
    constexpr int size = 96;
    std::vector<std::uint8_t> rgba(size * size * 4, 0);
    const float s = size;
    Paint(
        rgba, size,
        [&](glm::vec2 p)
        { return RoundedBox(p, glm::vec2(0.5f * s), glm::vec2(0.44f, 0.34f) * s, 0.12f * s); },
        glm::vec3(1.0f));
    // The corners run top left, bottom left, right. With y downwards this order makes Edge
    // negative inside, as Paint expects; the reverse order would turn the shape inside out.
    const glm::vec2 a(0.4f * s, 0.32f * s), b(0.4f * s, 0.68f * s), c(0.68f * s, 0.5f * s);
    Paint(
        rgba, size,
        [&](glm::vec2 p)
        {
            const float e1 = Edge(a, b, p) / glm::length(b - a), e2 = Edge(b, c, p) / glm::length(c - b),
                        e3 = Edge(c, a, p) / glm::length(a - c);
            // Inside, the largest of the three is the distance to the nearest side; a point is
            // outside as soon as one is positive.
            return std::max({e1, e2, e3});
        },
        glm::vec3(0.91f, 0.3f, 0.24f));
    return {"", Engine::Texture2D::Create(size, size, std::move(rgba))};
}

} // namespace

std::string Opened(const std::string& skin)
{
    return "Picture/" + skin;
}

std::string Locked(const std::string& skin)
{
    return "Picture/" + skin + "/Locked";
}

std::shared_ptr<Engine::Texture2D> Draw(const std::vector<DioramaPart>& parts, int size)
{
    const auto triangles = Triangles(parts);
    // Starts inside out, so the first vertex sets both corners. Without triangles the bounds are
    // never used.
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const auto& triangle : triangles)
        for (const Vertex& v : triangle)
        {
            low = glm::min(low, glm::vec2(v.position));
            high = glm::max(high, glm::vec2(v.position));
        }
    const int big = size * SUPERSAMPLE;
    std::vector<glm::vec4> colour(static_cast<std::size_t>(big * big), glm::vec4(0.0f));
    std::vector<float> depth(colour.size(), std::numeric_limits<float>::max());
    if (!triangles.empty())
    {
        // Fitted with a margin, keeping the shape; rows from the top.
        const glm::vec2 extent = high - low;
        // The longer side fills 92% of the picture. For an extent of 8 by 4 and 512 samples the
        // scale is 58.88, which draws about 471 by 236 and leaves offsets of about 20 and 138.
        const float scale = 0.92f * static_cast<float>(big) / std::max(extent.x, extent.y);
        const glm::vec2 offset = 0.5f * (glm::vec2(static_cast<float>(big)) - extent * scale);
        const auto toPixels = [&](const glm::vec3& p)
        {
            return glm::vec2((p.x - low.x) * scale + offset.x,
                             static_cast<float>(big) - ((p.y - low.y) * scale + offset.y));
        };
        for (const auto& triangle : triangles)
        {
            const glm::vec2 a = toPixels(triangle[0].position), b = toPixels(triangle[1].position),
                            c = toPixels(triangle[2].position);
            const float area = Edge(a, b, c);
            // Triangles seen edge-on cover nothing and would make the division by area blow up.
            // Either winding is drawn, since dividing by the signed area makes the weights
            // positive inside both ways.
            if (std::abs(area) < 1e-6f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
            const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
            const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
            // The three weights are linear in x: one step a pixel along each row.
            const float inverse = 1.0f / area;
            const glm::vec3 stepX = glm::vec3(b.y - c.y, c.y - a.y, a.y - b.y) * inverse;
            for (int y = y0; y <= y1; ++y)
            {
                const glm::vec2 p(x0 + 0.5f, y + 0.5f);
                // Each weight belongs to the corner opposite its edge and is 1 at that corner;
                // together they add up to 1. The order must match stepX and the uses of w below.
                glm::vec3 w = glm::vec3(Edge(b, c, p), Edge(c, a, p), Edge(a, b, p)) * inverse;
                for (int x = x0; x <= x1; ++x, w += stepX)
                {
                    if (w.x < 0.0f || w.y < 0.0f || w.z < 0.0f) continue;
                    const float z = w.x * triangle[0].position.z + w.y * triangle[1].position.z +
                                    w.z * triangle[2].position.z;
                    const std::size_t at = static_cast<std::size_t>(y * big + x);
                    // The strict order keeps the first triangle drawn where two are equally deep,
                    // as along a shared edge.
                    if (z >= depth[at]) continue;
                    depth[at] = z;
                    colour[at] = glm::vec4(
                        w.x * triangle[0].color + w.y * triangle[1].color + w.z * triangle[2].color, 1.0f);
                }
            }
        }
    }
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size * size * 4));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            glm::vec4 sum(0.0f);
            for (int dy = 0; dy < SUPERSAMPLE; ++dy)
                for (int dx = 0; dx < SUPERSAMPLE; ++dx)
                    sum +=
                        colour[static_cast<std::size_t>((y * SUPERSAMPLE + dy) * big + x * SUPERSAMPLE + dx)];
            // Alpha is the covered share of the samples, while the colour is averaged over the
            // covered ones only. One covered sample of 0.8 in four gives a colour of 0.8 and an
            // alpha of 0.25; dividing by four would leave a dark rim.
            const float alpha = sum.a / (SUPERSAMPLE * SUPERSAMPLE);
            const glm::vec3 rgb = alpha > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            std::uint8_t* p = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[c], 0.0f, 1.0f) * 255.0f));
            p[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    return Engine::Texture2D::Create(size, size, std::move(rgba));
}

void Register(const std::vector<std::string>& skins)
{
    for (const std::string& name : skins)
    {
        // The two names of a skin are bound together, so the opened one stands for both and a
        // repeated call skips them.
        if (Engine::SpriteRegistry::Contains(Opened(name))) continue;
        Engine::SpriteRegistry::RegisterBuilder(
            Opened(name),
            [name]
            {
                // The skin is looked up when the picture is built, from a captured copy of its
                // name. If it is not found, the empty list gives a transparent picture, and the
                // locked variant shows just the padlock.
                const SkinLook* skin = FindSkinLook(name);
                return Picture(skin ? Diorama(*skin) : std::vector<DioramaPart>{}, false);
            });
        Engine::SpriteRegistry::RegisterBuilder(
            Locked(name),
            [name]
            {
                const SkinLook* skin = FindSkinLook(name);
                return Picture(skin ? Diorama(*skin) : std::vector<DioramaPart>{}, true);
            });
    }
    Engine::SpriteRegistry::RegisterBuilder(PLACEHOLDER,
                                            []
                                            {
                                                // The empty list of pieces is allowed because the
                                                // bare diorama never reads it.
                                                const SkinLook plain{"",
                                                                     Engine::Color::Hex(0xB9B4C7),
                                                                     Engine::Color::Hex(0xDAD6E4),
                                                                     Engine::Color::Hex(0x9E99B0),
                                                                     {}};
                                                return Picture(Diorama(plain, true), true);
                                            });
    Engine::SpriteRegistry::RegisterBuilder(ADS_ICON, [] { return VideoIcon(); });
}

} // namespace Scenes::StorePictures
