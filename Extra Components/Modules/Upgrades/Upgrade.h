/*
 * Stores the stages by value in their own type and offers them both typed and as base pointers.
 * Level changes go to the attached save object, so SetSave must come before any call that reads or
 * moves the level. UpgradeStage, ResetUpgrade and TestMaxUpgrade write the level first and then
 * raise OnUpgraded.
 */
#pragma once

#include "Engine/Log.h"
#include "Extra Components/Modules/Upgrades/BaseUpgrade.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Pomora::Upgrades
{

// An upgrade whose stages are of type T.
template <class T> class Upgrade : public BaseUpgrade
{
    // Upgrades() turns a T pointer into a base pointer, which needs this relation.
    static_assert(std::is_base_of_v<BaseUpgradeStage, T>, "stages derive from BaseUpgradeStage");

public:
    std::vector<T> upgrades;

    std::vector<const BaseUpgradeStage*> Upgrades() const override
    {
        // The list is built anew on each call, but its pointers lead into the upgrades vector and
        // go stale if that vector grows.
        std::vector<const BaseUpgradeStage*> stages;
        for (const T& stage : upgrades)
            stages.push_back(&stage);
        return stages;
    }

    // A stored level past the stages is brought back to the last one, and said so.
    const T& GetCurrentStage()
    {
        if (!InRange(UpgradeLevel()))
        {
            // With three stages and a stored level of 7, the level becomes 2. The correction is
            // written to the save object without raising OnUpgraded.
            SetUpgradeLevel(Count() - 1);
            Engine::Log::Error("[Perks]: Perk level is out of range!");
        }
        return upgrades.at(static_cast<std::size_t>(UpgradeLevel()));
    }
    const T* GetNextStage() const { return GetStage(UpgradeLevel() + 1); }
    const T* GetStage(int i) const { return InRange(i) ? &upgrades[static_cast<std::size_t>(i)] : nullptr; }

    void UpgradeStage() override
    {
        // At the last stage nothing changes and no event is raised.
        if (!InRange(UpgradeLevel() + 1)) return;
        SetUpgradeLevel(UpgradeLevel() + 1);
        InvokeOnUpgraded();
    }

    void TestInfo() const
    {
        Engine::Log::Info(UpgradeTypeName(upgradeType) + ": " + std::to_string(UpgradeLevel()));
    }
    void TestUpgrade() { UpgradeStage(); }
    virtual void TestMaxUpgrade()
    {
        SetUpgradeLevel(Count() - 1);
        InvokeOnUpgraded();
    }
    void ResetUpgrade() override
    {
        SetUpgradeLevel(0);
        InvokeOnUpgraded();
    }

private:
    int Count() const { return static_cast<int>(upgrades.size()); }
    bool InRange(int i) const { return i >= 0 && i < Count(); }
};

} // namespace Pomora::Upgrades
