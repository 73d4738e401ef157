/*
 * Rates a solve by its swipe count and keeps each level's best rating as one character of a saved
 * string, at the level's place in the database. Reading and writing share the same index wrapping
 * and digit decoding, so a missing or unexpected character counts as zero stars.
 */
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelStars.h"

#include "Core/Save/SaveController.h"
#include "Project Data/Game/Scripts/GamePlay/LevelSystem/LevelsDatabase.h"

#include <algorithm>

namespace Pomora::Orevane
{

namespace
{

std::size_t Place(int levelIndex)
{
    // At least 1, so an empty database never causes a division by zero; with 10 levels, index 12
    // lands on place 2.
    const int count = std::max(1, LevelsDatabase::LevelsCount());
    return static_cast<std::size_t>(std::max(0, levelIndex) % count);
}

int Digit(char c)
{
    return c >= '0' && c <= '3' ? c - '0' : 0; // anything else was never written by us
}

std::string Digits()
{
    return Core::SaveController::GetSaveObject<Core::SimpleStringSave>(LevelStars::SAVE_NAME)->Value();
}

} // namespace

int LevelStars::Earned(int swipes, int fewest)
{
    if (fewest < 1) return 1;
    if (swipes <= fewest) return 3;
    // With fewest 5 the margin is 3: 6 to 8 swipes earn 2 stars, 9 earn 1.
    return swipes <= fewest + (fewest + 1) / 2 ? 2 : 1;
}

int LevelStars::Best(int levelIndex)
{
    const std::string digits = Digits();
    const std::size_t place = Place(levelIndex);
    return place < digits.size() ? Digit(digits[place]) : 0;
}

void LevelStars::Record(int levelIndex, int stars)
{
    auto* save = Core::SaveController::GetSaveObject<Core::SimpleStringSave>(SAVE_NAME);
    std::string digits = save->Value();
    const std::size_t place = Place(levelIndex);
    if (digits.size() <= place) digits.resize(place + 1, '0');
    if (Digit(digits[place]) >= stars) return;
    digits[place] = static_cast<char>('0' + std::clamp(stars, 0, 3));
    save->SetValue(std::move(digits));
}

int LevelStars::Total()
{
    const std::string digits = Digits();
    // Digits past the current level count stay in the save but are not added.
    const auto levels = static_cast<std::size_t>(std::max(0, LevelsDatabase::LevelsCount()));
    int total = 0;
    for (std::size_t place = 0; place < digits.size() && place < levels; ++place)
        total += Digit(digits[place]);
    return total;
}

} // namespace Pomora::Orevane
