#pragma once

#include "Engine/Java/Java.h"

namespace com::q5170::sdk
{
// The host the platform SDK works in: the current activity, and the orientations it knows.
class ZenroContext
{
public:
    static constexpr int SCREEN_LANDSCAPE = 0;
    static constexpr int SCREEN_PORTRAIT = 1;

    static ZenroContext& instance();

    // Looked up at each call; throws JavaError when there is no Java.
    Engine::Java::Object Activity() const;

private:
    ZenroContext() = default;
};
} // namespace com::q5170::sdk
