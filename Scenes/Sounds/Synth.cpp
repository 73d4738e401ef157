/*
 * Supplies the building blocks of the synthesised clips: noise, a filter, a sine oscillator,
 * envelopes and a decaying note. Noise, filters and chimes carry state from call to call, so they
 * are run once per sample, in order. Finish turns the completed float buffer into a 16-bit clip.
 */
#include "Scenes/Sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace Scenes::Sounds
{

int Frames(float seconds)
{
    return static_cast<int>(std::lround(seconds * SampleRate));
}

float Noise::Next()
{
    // xorshift32: cheap, and its sequence is fixed by the seed alone.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Maps the state onto -1 to 1, with 2^31 giving 0. The state must not be zero, since the
    // shifts would keep it there.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void Filter::Tune(float hz, float q)
{
    // Capped because tan runs to infinity at half the sample rate. Only coefficients change here,
    // so a filter can be retuned mid-sound, as MakeSwipe does.
    g = std::tan(std::numbers::pi_v<float> * std::min(hz, 0.45f * SampleRate) / SampleRate);
    k = 1.0f / q;
}

Filter::Out Filter::Process(float x)
{
    const float high = (x - (k + g) * s1 - s2) / (1.0f + g * (g + k));
    const float band = g * high + s1;
    const float low = g * band + s2;
    s1 = g * high + band;
    s2 = g * band + low;
    // Scaling by k gives the band output a gain of 1 at the tuned frequency, whatever q is.
    return {low, k * band, high};
}

void Oscillator::SetFrequency(float hz)
{
    const double step = 2.0 * std::numbers::pi * hz / SampleRate;
    stepRe = std::cos(step);
    stepIm = std::sin(step);
}

void Oscillator::Step()
{
    const double turnedRe = re * stepRe - im * stepIm;
    im = re * stepIm + im * stepRe;
    re = turnedRe;
}

float Ramp(float x)
{
    if (x <= 0.0f) return 0.0f;
    if (x >= 1.0f) return 1.0f;
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * x);
}

float Strike(float t, float attack, float decay)
{
    if (t < 0.0f) return 0.0f;
    return Ramp(t / attack) * std::exp(-t / decay);
}

Chime::Chime(float at, float hz, float attack, float decay)
    : at(at), attack(attack), tone(hz), bodyStep(std::exp(-1.0f / (decay * SampleRate))),
      overtonesStep(std::exp(-8.0f / SampleRate))
{
}

float Chime::Next()
{
    const float age = Seconds(frame++) - at;
    // Returning here leaves the tone and both decays untouched, so they start at the onset rather
    // than partway through.
    if (age < 0.0f) return 0.0f;
    // The overtones from the fundamental alone: sin 2x = 2 sin x cos x, sin 3x = sin x (3 - 4 sin² x).
    const float s = tone.Sin();
    const float c = tone.Cos();
    tone.Step();
    const float sound =
        s + 0.8f * overtones * s * c + 0.15f * overtones * overtones * s * (3.0f - 4.0f * s * s);
    const float level = Ramp(age / attack) * body;
    body *= bodyStep;
    overtones *= overtonesStep;
    return level * sound;
}

void FadeEdges(std::vector<float>& wave, float fadeIn, float fadeOut)
{
    const int n = static_cast<int>(wave.size());
    for (int i = 0; i < n; ++i)
        wave[i] *= Ramp(Seconds(i) / fadeIn) * Ramp(Seconds(n - 1 - i) / fadeOut);
}

Engine::AudioClip Finish(std::string name, const std::vector<float>& wave, float peak)
{
    float loudest = 0.0f;
    for (float s : wave)
        loudest = std::max(loudest, std::abs(s));
    // With peak 0.5 and a loudest sample of 2, the scale is 8191.75 and that sample becomes 16384.
    // Silence gets scale 0 instead of a division by zero. Keep peak at most 1 so that samples fit
    // 16 bits.
    const float scale = loudest > 0.0f ? peak * 32767.0f / loudest : 0.0f;
    std::vector<std::int16_t> samples(wave.size());
    std::transform(wave.begin(), wave.end(), samples.begin(),
                   [scale](float s) { return static_cast<std::int16_t>(std::lround(s * scale)); });
    return Engine::AudioClip(std::move(name), SampleRate, 1, std::move(samples));
}

} // namespace Scenes::Sounds
