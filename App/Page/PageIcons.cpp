// Draws the page's home-screen icons from the game's own models when the page is built: the
// cart on a tile of the first skin, over that skin's ground. A maskable icon keeps the cart
// inside the circle a launcher may cut it to.
// usage: page-icons SKINS.json FOLDER   (writes icon-192.png, icon-512.png, icon-maskable-512.png)
#include "Engine/Render/Png.h"
#include "Scenes/Board/Board.h"
#include "Scenes/Models/BoardModels.h"
#include "Scenes/Store/Diorama.h"
#include "Scenes/Store/StorePictures.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace Names = Scenes::Models::Names;

std::vector<Scenes::DioramaPart> CartOnTile(const Scenes::SkinLook& skin)
{
    return {
        {std::string(Names::Tile), {0.0f, 0.0f, 0.0f}, 0.0f, glm::vec3(1.0f), skin.pathColor},
        {std::string(Names::RailStraight), {0.0f, 0.0f, 0.0f}, 90.0f},
        {std::string(Names::Cart), {0.0f, Scenes::Models::RailTop, 0.0f}, 90.0f},
    };
}

// The picture, `share` of the icon wide, laid over the ground colour in the middle.
std::vector<std::uint8_t> Icon(const Scenes::SkinLook& skin, int size, float share)
{
    const int inner = static_cast<int>(std::lround(size * share));
    const auto picture = Scenes::StorePictures::Draw(CartOnTile(skin), inner);
    const std::vector<std::uint8_t>& over = picture->Pixels();
    const Engine::Color& ground = skin.groundColor;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    const int offset = (size - inner) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            const float base[3] = {ground.r * 255.0f, ground.g * 255.0f, ground.b * 255.0f};
            const int u = x - offset, v = y - offset;
            const bool on = u >= 0 && v >= 0 && u < inner && v < inner;
            const std::uint8_t* q = on ? &over[(static_cast<std::size_t>(v) * inner + u) * 4] : nullptr;
            const float a = q ? q[3] / 255.0f : 0.0f;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(std::lround(base[c] * (1.0f - a) + (q ? q[c] : 0) * a));
            p[3] = 255;
        }
    return rgba;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: page-icons SKINS.json FOLDER\n");
        return 2;
    }
    Scenes::Models::RegisterModels();
    // The first skin of the file is the one a new player's board wears.
    std::ifstream in(argv[1], std::ios::binary);
    const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json first = file.is_object() ? file.value("skins", nlohmann::json::array()) : nlohmann::json();
    const Scenes::SkinLook* skin = Scenes::LoadSkinTemplates(argv[1]) && first.is_array() && !first.empty() &&
                                           first[0].contains("name") && first[0]["name"].is_string()
                                       ? Scenes::FindSkinLook(first[0]["name"].get<std::string>())
                                       : nullptr;
    if (!skin)
    {
        std::fprintf(stderr, "page-icons: no skin in %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    struct Wanted
    {
        const char* file;
        int size;
        float share; // a maskable icon's safe zone is the middle circle of 80%
    };
    for (const Wanted& icon : {Wanted{"icon-192.png", 192, 0.86f}, Wanted{"icon-512.png", 512, 0.86f},
                               Wanted{"icon-maskable-512.png", 512, 0.62f}})
        if (!Engine::WritePng(folder / icon.file, icon.size, icon.size, Icon(*skin, icon.size, icon.share)))
        {
            std::fprintf(stderr, "page-icons: cannot write %s\n", (folder / icon.file).c_str());
            return 1;
        }
    return 0;
}
