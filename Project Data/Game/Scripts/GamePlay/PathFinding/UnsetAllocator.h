#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace Pomora::Orevane
{

// Leaves new elements of a vector unset: the sweep writes every one before it reads it, and
// clearing them would cost as much as the sweep's own writes.
template <typename T> struct UnsetAllocator : std::allocator<T>
{
    template <typename U> struct rebind
    {
        using other = UnsetAllocator<U>;
    };
    template <typename U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <typename U, typename... Args> void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
template <typename T> using UnsetVector = std::vector<T, UnsetAllocator<T>>;

} // namespace Pomora::Orevane
