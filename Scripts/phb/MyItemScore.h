#pragma once

#include "Engine/Behaviour.h"

#include <string>

namespace Engine::UI
{
class Text;
}

// One row of the leaderboard panel.
class MyItemScore : public Engine::Behaviour
{
public:
    // Editor-set.
    Engine::UI::Text* myname = nullptr;
    Engine::UI::Text* myscore = nullptr;

    // The player's own name is drawn in green; other names keep the template's colour.
    void SetMyItemNameAndScore(const std::string& name, const std::string& score);
};
