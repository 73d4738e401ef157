/*
 * Starts the sign-in through one static call; the class holds no state, and results go to the
 * listener.
 */
#pragma once

#include "Scripts/zenro/com/q5170/sdk/single/UnionV2FcmListener.h"

#include <memory>
#include <string>

namespace com::q5170::sdk::single
{
// The platform's anti-addiction sign-in.
class UnionFcmSDK
{
public:
    static void Init(const std::string& gameId, int orientation, std::shared_ptr<UnionV2FcmListener> listener);
};
} // namespace com::q5170::sdk::single
