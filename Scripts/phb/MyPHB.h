#pragma once

#include "Engine/Behaviour.h"
#include "Scripts/phb/skillUser.h"

#include <string>
#include <vector>

namespace Engine
{
class ObjectTemplate;
class SceneObject;
} // namespace Engine

// The leaderboard panel: each time it is shown it reads the whole table from the service and
// lists at most 41 entries in reply order; hiding it removes the rows.
class MyPHB : public Engine::Behaviour
{
public:
    static constexpr int MAX_ROW_INDEX = 40;

    // Editor-set. Rows carry a MyItemScore; the container holds nothing but rows.
    const Engine::ObjectTemplate* skillPrefab = nullptr;
    Engine::SceneObject* myparent = nullptr;
    // Deployment settings: the service's base address and the table's read code.
    std::string url1;
    std::string publicCode_skll;

    std::vector<skillUser> SkiluList;

    Engine::Sequence GetMySkillShark();
    void OpenPhbPanel();

    void OnEnable() override;
    void OnDisable() override;

private:
    // Fills SkiluList from the reply; false (logged) when the reply is not a table.
    bool ReadTable(const std::string& text);
};
