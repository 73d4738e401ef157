#include "Engine/Audio/OpenALAudioBackend.h"
#include "Scenes/Sounds/Clips.h"
#include "Scenes/Sounds/Sounds.h"
#include "Scenes/Sounds/Synth.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{

namespace Sounds = Scenes::Sounds;

// What making each sound adds to the start-up.
template <Engine::AudioClip (*Make)(std::string)> void Synthesis(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Make("clip"));
}
BENCHMARK(Synthesis<Sounds::MakeSwipe>)->Name("Synthesis/Swipe")->Unit(benchmark::kMillisecond);
BENCHMARK(Synthesis<Sounds::MakeCartRumble>)->Name("Synthesis/CartMovement")->Unit(benchmark::kMillisecond);
BENCHMARK(Synthesis<Sounds::MakeCheer>)->Name("Synthesis/Cheer")->Unit(benchmark::kMillisecond);
BENCHMARK(Synthesis<Sounds::MakeCoinCollect>)->Name("Synthesis/CoinCollect")->Unit(benchmark::kMillisecond);
BENCHMARK(Synthesis<Sounds::MakeButtonClick>)->Name("Synthesis/ButtonClick")->Unit(benchmark::kMillisecond);

// Mixing one 60 Hz frame of the busiest moment: the cart rolling, the cheer and a burst of coins.
void MixFrame(benchmark::State& state)
{
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    Engine::OpenALAudioBackend backend(Engine::OpenALDevice::OpenLoopback(Sounds::SampleRate));
    backend.Play(Sounds::Find(Sounds::CartMovement), {1.0f, 1.0f, true});
    int frame = 0;
    for (auto _ : state)
    {
        // Restarted every second so the mix never thins out.
        if (frame++ % 60 == 0)
        {
            backend.Play(Sounds::Find(Sounds::Cheer), {});
            for (int i = 0; i < 10; ++i)
                backend.Play(Sounds::Find(Sounds::CoinCollect), {1.0f, 0.9f + 0.01f * i, false});
        }
        benchmark::DoNotOptimize(backend.Device().Render(Sounds::SampleRate / 60));
        backend.Update(1.0f / 60);
    }
}
BENCHMARK(MixFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
