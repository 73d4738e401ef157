/*
 * Sends a vibration length in seconds to the attached device or, with none attached, appends it to
 * a list that grows until ClearRequests. Both live in one process-wide state, and attaching a
 * device leaves earlier requests unplayed.
 */
#include "Core/Audio/Vibration.h"

namespace Core
{
namespace
{
struct State
{
    std::function<void(float)> device;
    std::vector<float> requests;
};

State& Vibrator()
{
    static State state;
    return state;
}
} // namespace

void Vibration::Vibrate(float seconds)
{
    State& state = Vibrator();
    if (state.device)
        state.device(seconds);
    else
        state.requests.push_back(seconds);
}

void Vibration::SetDevice(std::function<void(float)> device)
{
    Vibrator().device = std::move(device);
}

const std::vector<float>& Vibration::Requests()
{
    return Vibrator().requests;
}

void Vibration::ClearRequests()
{
    Vibrator().requests.clear();
}

} // namespace Core
