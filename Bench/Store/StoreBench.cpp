// The store cells' pictures are drawn on the processor the first time the store shows them:
// one picture, and the whole shipped catalogue as the first opening of the store draws it.

#include "Scenes/Board/Board.h"
#include "Scenes/Models/BoardModels.h"
#include "Scenes/Store/Diorama.h"
#include "Scenes/Store/StorePictures.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

void LoadSkins()
{
    static const bool loaded = []
    {
        Scenes::Models::RegisterModels();
        return Scenes::LoadSkinTemplates(std::string(RAIL_SOURCE_DIR) + "/Content/Store/skins.json");
    }();
    (void)loaded;
}

void BM_CellPicture(benchmark::State& state)
{
    LoadSkins();
    const auto parts = Scenes::Diorama(*Scenes::FindSkinLook("Skin_Meadow"));
    for (auto _ : state)
        benchmark::DoNotOptimize(Scenes::StorePictures::Draw(parts, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_CellPicture)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// Every skin's picture once, as a first opening of the store asks for them.
void BM_EverySkinPicture(benchmark::State& state)
{
    LoadSkins();
    const auto skins = Scenes::LoadedSkins();
    for (auto _ : state)
        for (const std::string& skin : skins)
            benchmark::DoNotOptimize(
                Scenes::StorePictures::Draw(Scenes::Diorama(*Scenes::FindSkinLook(skin)), 256));
    state.counters["skins"] = static_cast<double>(skins.size());
}
BENCHMARK(BM_EverySkinPicture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
