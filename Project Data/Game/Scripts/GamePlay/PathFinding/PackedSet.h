#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Pomora::Orevane
{

// A set of fixed-length keys of 64-bit words, stored one after another, each numbered in the
// order it was added. Far smaller and faster than a map of strings for millions of board
// arrangements.
class PackedSet
{
public:
    using Word = std::uint64_t;

    explicit PackedSet(int words) : words(static_cast<std::size_t>(words)), slots(1024, 0) {}

    std::size_t Count() const { return keys.size() / words; }
    const Word* operator[](std::uint32_t index) const { return keys.data() + index * words; }

    // The key's number, and whether it was added now.
    std::pair<std::uint32_t, bool> Add(const Word* key)
    {
        std::size_t slot = Slot(key);
        if (slots[slot] != 0) return {slots[slot] - 1, false};
        const auto index = static_cast<std::uint32_t>(Count());
        keys.insert(keys.end(), key, key + words);
        slots[slot] = index + 1;
        if (Count() * 2 > slots.size()) Grow();
        return {index, true};
    }

    // The key's number, or nothing when it is not in the set.
    bool Find(const Word* key, std::uint32_t& index) const
    {
        const std::size_t slot = Slot(key);
        if (slots[slot] == 0) return false;
        index = slots[slot] - 1;
        return true;
    }

private:
    static std::uint64_t Mix(std::uint64_t z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    std::uint64_t Hash(const Word* key) const
    {
        std::uint64_t hash = 0x9E3779B97F4A7C15ull;
        for (std::size_t i = 0; i < words; ++i)
            hash = Mix(hash ^ key[i]);
        return hash;
    }

    bool Same(std::uint32_t index, const Word* key) const
    {
        const Word* stored = (*this)[index];
        for (std::size_t i = 0; i < words; ++i)
            if (stored[i] != key[i]) return false;
        return true;
    }

    // The slot holding the key, or the empty slot where it would go.
    std::size_t Slot(const Word* key) const
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t slot = Hash(key) & mask;
        while (slots[slot] != 0 && !Same(slots[slot] - 1, key))
            slot = (slot + 1) & mask;
        return slot;
    }

    void Grow()
    {
        std::vector<std::uint32_t> old(slots.size() * 2, 0);
        old.swap(slots);
        for (std::uint32_t index = 0; index < Count(); ++index)
            slots[Slot((*this)[index])] = index + 1;
    }

    std::size_t words;
    std::vector<Word> keys;
    std::vector<std::uint32_t> slots; // key number + 1, 0 for an empty slot
};

} // namespace Pomora::Orevane
