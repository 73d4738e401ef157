#pragma once

#include "Engine/Audio/AudioClip.h"

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

// Small building blocks for the sounds the game makes itself.
namespace Scenes::Sounds
{

inline constexpr int SampleRate = 44100;
inline constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

int Frames(float seconds);
inline float Seconds(int frame)
{
    return static_cast<float>(frame) / SampleRate;
}

// White noise in [-1, 1), the same for the same seed on every machine.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
    float Next();

private:
    std::uint32_t state;
};

// A state-variable filter that stays stable while its frequency sweeps every sample.
class Filter
{
public:
    struct Out
    {
        float low;
        float band; // unit gain at the centre
        float high;
    };
    void Tune(float hz, float q);
    Out Process(float x);

private:
    float g = 0.0f, k = 1.0f, s1 = 0.0f, s2 = 0.0f;
};

// A sine made by turning a phasor a step each sample, with no trigonometry per sample.
class Oscillator
{
public:
    explicit Oscillator(float hz = 0.0f) { SetFrequency(hz); }
    void SetFrequency(float hz);
    float Sin() const { return static_cast<float>(im); }
    float Cos() const { return static_cast<float>(re); }
    void Step();

private:
    double re = 1.0, im = 0.0, stepRe = 1.0, stepIm = 0.0;
};

// 0 to 1 along half a cosine; flat outside [0, 1].
float Ramp(float x);
// Rises over `attack` seconds, then dies away with the time constant `decay`; 0 before t = 0.
float Strike(float t, float attack, float decay);

// A struck tone, `at` seconds into its clip: a sine with two quickly fading overtones. Call Next
// once for every sample of the clip, from its first.
class Chime
{
public:
    Chime(float at, float hz, float attack, float decay);
    float Next();

private:
    float at, attack;
    int frame = 0;
    Oscillator tone;
    float body = 1.0f, bodyStep, overtones = 1.0f, overtonesStep;
};

// Fades the first and last moments in and out, so the clip starts and ends on silence.
void FadeEdges(std::vector<float>& wave, float fadeIn, float fadeOut);
// Scales the wave to the given peak (of full scale) and rounds it to 16 bits.
Engine::AudioClip Finish(std::string name, const std::vector<float>& wave, float peak);

} // namespace Scenes::Sounds
