#include "Scenes/Sounds/Clips.h"

#include "Scenes/Sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Scenes::Sounds
{
namespace
{
// A loop may start anywhere in itself: beginning on its gentlest upward zero crossing keeps the
// first play from popping and leaves the seam as smooth as before.
void StartOnZeroCrossing(std::vector<float>& wave)
{
    std::size_t best = 0;
    float gentlest = INFINITY;
    for (std::size_t i = 1; i < wave.size(); ++i)
        if (wave[i - 1] < 0.0f && wave[i] >= 0.0f && wave[i] - wave[i - 1] < gentlest)
        {
            gentlest = wave[i] - wave[i - 1];
            best = i;
        }
    std::rotate(wave.begin(), wave.begin() + static_cast<std::ptrdiff_t>(best), wave.end());
}

void RemoveOffset(std::vector<float>& wave)
{
    float mean = 0.0f;
    for (float s : wave)
        mean += s;
    mean /= static_cast<float>(wave.size());
    for (float& s : wave)
        s -= mean;
}
} // namespace

Engine::AudioClip MakeSwipe(std::string name)
{
    const float length = 0.17f;
    const float knockAt = 0.105f;
    std::vector<float> wave(Frames(length));
    Noise noise(0x5a1de);
    Filter air;
    Chime knockLow(knockAt, 210.0f, 0.002f, 0.022f), knockHigh(knockAt, 590.0f, 0.001f, 0.012f);
    for (int i = 0; i < static_cast<int>(wave.size()); ++i)
    {
        const float t = Seconds(i);
        const float x = t / length;
        // The hiss brightens as the tile picks up speed and darkens as it settles.
        air.Tune(450.0f + 1600.0f * std::sin(std::numbers::pi_v<float> * x), 1.4f);
        const float whoosh =
            air.Process(noise.Next()).band * Ramp(t / 0.035f) * Ramp((knockAt + 0.03f - t) / 0.08f);
        wave[i] = whoosh + 0.9f * knockLow.Next() + 0.4f * knockHigh.Next();
    }
    FadeEdges(wave, 0.002f, 0.012f);
    return Finish(std::move(name), wave, 0.55f);
}

Engine::AudioClip MakeCartRumble(std::string name)
{
    // Everything here repeats a whole number of times in two seconds, so the loop has no seam:
    // the hum and the wobble have whole cycles, the clacks wrap around the end, and the filtered
    // noise is run through twice so that its filter enters the loop already settled.
    const float length = 2.0f;
    const int n = Frames(length);
    std::vector<float> white(n);
    Noise noise(0xca27);
    for (float& s : white)
        s = noise.Next();

    // The deep rumble, the rolling of the wheels (high enough for a phone's speaker) and the grit
    // of each clack.
    std::vector<float> rumble(n), rolled(n), grit(n);
    Filter low, mid, high;
    low.Tune(95.0f, 0.8f);
    mid.Tune(260.0f, 1.5f);
    high.Tune(3000.0f, 0.8f);
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < n; ++i)
        {
            rumble[i] = low.Process(white[i]).low;
            rolled[i] = mid.Process(white[i]).band;
            grit[i] = high.Process(white[i]).band;
        }

    struct Clack
    {
        float at;
        float level;
        float hz;
    };
    // Two wheels over each rail joint, a joint every half second.
    constexpr std::array<Clack, 8> clacks{{{0.00f, 1.0f, 1180.0f},
                                           {0.13f, 0.7f, 1240.0f},
                                           {0.50f, 0.9f, 1150.0f},
                                           {0.63f, 0.65f, 1210.0f},
                                           {1.00f, 1.0f, 1190.0f},
                                           {1.13f, 0.7f, 1260.0f},
                                           {1.50f, 0.85f, 1160.0f},
                                           {1.63f, 0.6f, 1220.0f}}};
    std::vector<float> wave(n);
    Oscillator wobbling(1.0f), humming(55.0f), humOctave(110.0f), rolling(8.0f);
    for (int i = 0; i < n; ++i)
    {
        const float t = Seconds(i);
        const float wobble = 0.75f + 0.25f * wobbling.Sin();
        const float hum = 0.35f * humming.Sin() + 0.15f * humOctave.Cos();
        const float roll = 0.6f + 0.4f * rolling.Sin();
        for (Oscillator* o : {&wobbling, &humming, &humOctave, &rolling})
            o->Step();
        float clack = 0.0f;
        for (const Clack& c : clacks)
        {
            const float dt = t >= c.at ? t - c.at : t - c.at + length;
            if (dt > 0.15f) continue; // long died away
            const float body = Strike(dt, 0.0015f, 0.02f);
            clack += c.level *
                     (body * (0.6f * std::sin(Tau * c.hz * dt) + 0.3f * std::sin(Tau * 1.47f * c.hz * dt)) +
                      0.3f * Strike(dt, 0.001f, 0.006f) * grit[i]);
        }
        wave[i] = wobble * (2.2f * rumble[i] + hum + 0.8f * roll * rolled[i]) + 0.55f * clack;
    }
    RemoveOffset(wave);
    StartOnZeroCrossing(wave);
    return Finish(std::move(name), wave, 0.45f);
}

Engine::AudioClip MakeCheer(std::string name)
{
    const float length = 1.25f;
    std::vector<float> wave(Frames(length));

    // The crowd: a handful of voices shouting "ah" with rising pitch and vibrato, and breath.
    struct Voice
    {
        float at, hz, vibrato;
        Oscillator pitch{};
    };
    std::array<Voice, 7> voices{{{0.03f, 240.0f, 5.1f},
                                 {0.06f, 310.0f, 6.3f},
                                 {0.09f, 275.0f, 5.7f},
                                 {0.12f, 380.0f, 6.8f},
                                 {0.05f, 205.0f, 4.9f},
                                 {0.15f, 345.0f, 6.0f},
                                 {0.10f, 420.0f, 5.4f}}};
    Noise breath(0xc4ee5);
    std::array<Filter, 2> formants;
    formants[0].Tune(750.0f, 3.0f);
    formants[1].Tune(1250.0f, 3.5f);

    // C E G and a high C with E ringing over it.
    std::array<Chime, 5> notes{{{0.00f, 523.25f, 0.004f, 0.28f},
                                {0.08f, 659.25f, 0.004f, 0.28f},
                                {0.16f, 783.99f, 0.004f, 0.32f},
                                {0.24f, 1046.50f, 0.004f, 0.55f},
                                {0.24f, 1318.51f, 0.004f, 0.45f}}};

    for (int i = 0; i < static_cast<int>(wave.size()); ++i)
    {
        const float t = Seconds(i);
        float voiced = 0.0f;
        for (Voice& v : voices)
        {
            const float age = t - v.at;
            if (age < 0.0f) continue;
            // Glide and vibrato are slow: retuning every 32 samples is plenty.
            if (i % 32 == 0)
                v.pitch.SetFrequency(v.hz * (1.0f + 0.18f * Ramp(age / 0.35f)) *
                                     (1.0f + 0.025f * std::sin(Tau * v.vibrato * age)));
            // The first five harmonics, each from the two below: sin hx = 2 cos x sin (h-1)x - sin (h-2)x.
            const float twiceCos = 2.0f * v.pitch.Cos();
            float below = 0.0f, harmonic = v.pitch.Sin(), buzz = 0.0f;
            v.pitch.Step();
            for (int h = 1; h <= 5; ++h)
            {
                buzz += harmonic / static_cast<float>(h);
                const float above = twiceCos * harmonic - below;
                below = harmonic;
                harmonic = above;
            }
            voiced += Ramp(age / 0.12f) * buzz;
        }
        const float shout = 0.5f * voiced / voices.size() + 0.6f * breath.Next();
        const float crowd = (formants[0].Process(shout).band + 0.7f * formants[1].Process(shout).band) *
                            Ramp(t / 0.1f) * Ramp((length - t) / 0.7f);

        float chime = 0.0f;
        for (Chime& note : notes)
            chime += note.Next();
        wave[i] = 0.45f * chime + crowd;
    }
    FadeEdges(wave, 0.002f, 0.08f);
    return Finish(std::move(name), wave, 0.8f);
}

Engine::AudioClip MakeCoinCollect(std::string name)
{
    const float length = 0.16f;
    const float secondAt = 0.055f;
    std::vector<float> wave(Frames(length));
    Chime first(0.0f, 987.77f, 0.0015f, 0.06f), second(secondAt, 1318.51f, 0.0015f, 0.05f);
    for (int i = 0; i < static_cast<int>(wave.size()); ++i)
    {
        // The first note is let go just as the second, a fourth higher, rings out.
        const float letGo = Ramp((secondAt + 0.006f - Seconds(i)) / 0.008f);
        wave[i] = first.Next() * letGo + second.Next();
    }
    FadeEdges(wave, 0.001f, 0.015f);
    return Finish(std::move(name), wave, 0.5f);
}

Engine::AudioClip MakeButtonClick(std::string name)
{
    std::vector<float> wave(Frames(0.045f));
    Noise noise(0x71c);
    float previous = 0.0f;
    for (int i = 0; i < static_cast<int>(wave.size()); ++i)
    {
        const float t = Seconds(i);
        const float white = noise.Next();
        const float snap = white - previous;
        previous = white;
        wave[i] = Strike(t, 0.0008f, 0.006f) * (0.7f * std::sin(Tau * 1500.0f * t) + 0.15f * snap) +
                  0.5f * Strike(t, 0.001f, 0.012f) * std::sin(Tau * 420.0f * t);
    }
    FadeEdges(wave, 0.0005f, 0.006f);
    return Finish(std::move(name), wave, 0.45f);
}

} // namespace Scenes::Sounds
