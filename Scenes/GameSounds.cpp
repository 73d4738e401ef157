/*
 * Makes the game's sound effects from formulas of time, as mono 16-bit clips. Make gives each clip
 * a length and a function, Synth samples that function, and Sounds keeps the finished set, so its
 * first call does the work for all clips.
 */
#include "Scenes/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace Scenes
{

namespace
{

constexpr int RATE = 22050;

// Samples f(t) for `seconds`, t in seconds, f in [-1, 1].
Engine::AudioClipPtr Synth(const char* name, float seconds, const std::function<float(float)>& f)
{
    // The count is cut to a whole number of samples: 0.4 s gives 8820.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * RATE));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // Keeps an overshooting formula inside the 16-bit range; full volume becomes 32000, a
        // little under the limit of 32767.
        float value = std::clamp(f(static_cast<float>(i) / RATE), -1.0f, 1.0f);
        samples[i] = static_cast<std::int16_t>(value * 32000.0f);
    }
    return std::make_shared<Engine::AudioClip>(name, RATE, 1, std::move(samples));
}

float Sine(float hz, float t)
{
    return std::sin(glm::two_pi<float>() * hz * t);
}

// A fixed noise table, so the sounds are the same on every run.
float Noise(float t)
{
    static const std::vector<float> table = []
    {
        std::vector<float> values(4096);
        unsigned state = 12345u;
        for (float& v : values)
        {
            state = state * 1664525u + 1013904223u;
            v = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        }
        return values;
    }();
    // The table holds about 0.19 s, after which the noise repeats.
    return table[static_cast<std::size_t>(t * RATE) % table.size()];
}

GameSounds Make()
{
    GameSounds s;
    s.swipe = Synth("Swipe", 0.14f,
                    [](float t)
                    {
                        // Half a sine wave: silent at both ends, loudest at 0.07 s, so the sound
                        // neither starts nor stops with a click.
                        float envelope = std::sin(glm::pi<float>() * t / 0.14f);
                        // Because t also multiplies the rising term, the pitch climbs twice as
                        // fast as written, from 300 Hz to about 692 Hz.
                        return 0.5f * envelope * (Noise(t) * 0.6f + Sine(300.0f + 1400.0f * t, t) * 0.4f);
                    });
    // 0.4 s holds whole cycles of 55 Hz and 110 Hz, so the loop has no click.
    s.cartRumble = Synth(
        "CartRumble", 0.4f,
        [](float t) { return 0.35f * (Sine(55.0f, t) * 0.6f + Sine(110.0f, t) * 0.3f) + 0.08f * Noise(t); });
    s.cheer = Synth("Cheer", 0.9f,
                    [](float t)
                    {
                        static const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
                        // A new note every 0.15 s, with the last held to the end: t = 0.5 gives
                        // note 3 at local time 0.05. Without the limit, t = 0.8 would read index 5
                        // of four notes.
                        int index = std::min(3, static_cast<int>(t / 0.15f));
                        float local = t - 0.15f * index;
                        float decay = std::exp(-local * (index == 3 ? 3.0f : 9.0f));
                        return 0.45f * decay * (Sine(notes[index], t) + 0.3f * Sine(2.0f * notes[index], t));
                    });
    s.coinAppear =
        Synth("CoinAppear", 0.18f,
              [](float t) { return 0.35f * std::exp(-t * 12.0f) * Sine(880.0f + 2200.0f * t, t); });
    s.coinCollect = Synth(
        "CoinCollect", 0.12f,
        [](float t) { return 0.4f * std::exp(-t * 30.0f) * (Sine(1318.5f, t) + 0.5f * Sine(1975.5f, t)); });
    // Decays to about 1.5 % of its level by the end, so the cut is hard to hear.
    s.button = Synth("Button", 0.06f, [](float t) { return 0.5f * std::exp(-t * 70.0f) * Sine(620.0f, t); });
    return s;
}

} // namespace

const GameSounds& Sounds()
{
    static const GameSounds sounds = Make();
    return sounds;
}

} // namespace Scenes
