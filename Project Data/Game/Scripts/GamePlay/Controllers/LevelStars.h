#pragma once

namespace Pomora::Orevane
{

// The stars a solved level earns by its swipes: 3 at the level's fewest, 2 within half as
// many again (rounded up), 1 otherwise. The best of each level of the database is kept in the
// saves, as one digit per level under "Level Stars"; a skipped level earns none.
class LevelStars
{
public:
    static constexpr const char* SAVE_NAME = "Level Stars";

    // `fewest` below 1 (not known) earns the one star every solve does.
    static int Earned(int swipes, int fewest);
    // The best kept for the level at this index (levels repeat after the last).
    static int Best(int levelIndex);
    // Keeps `stars` as the level's best when they beat it.
    static void Record(int levelIndex, int stars);
    // The best of every level, added up.
    static int Total();
};

} // namespace Pomora::Orevane
