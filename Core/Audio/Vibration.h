#pragma once

#include <functional>
#include <vector>

namespace Core
{

// Vibration requests. With no device attached (headless) they are kept for tests.
class Vibration
{
public:
    static void Vibrate(float seconds);
    // The host attaches the phone's vibrator; an empty function detaches it.
    static void SetDevice(std::function<void(float seconds)> device);
    static const std::vector<float>& Requests();
    static void ClearRequests();
};

} // namespace Core
