/*
 * Hands out the one shared context and, through it, the host's current activity.
 */
#include "Scripts/zenro/com/q5170/sdk/ZenroContext.h"

namespace com::q5170::sdk
{

// Built on the first call and shared by later ones.
ZenroContext& ZenroContext::instance()
{
    static ZenroContext context;
    return context;
}

Engine::Java::Object ZenroContext::Activity() const
{
    return Engine::Java::HostActivity();
}

} // namespace com::q5170::sdk
