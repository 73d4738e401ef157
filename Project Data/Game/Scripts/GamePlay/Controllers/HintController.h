#pragma once

#include "Engine/Behaviour.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HelperThread.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintMemory.h"
#include "Project Data/Game/Scripts/GamePlay/PathFinding/HintSolver.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class SceneObject;
namespace UI
{
class Button;
class Text;
} // namespace UI
} // namespace Engine

namespace Pomora::Orevane
{

// The hint (提示): the next swipe of a line with the fewest swipes from the board as it stands,
// shown by a glow on the tile and an arrow the way it goes, until the player swipes or two
// seconds pass. Each hint shown costs the price in coins; without enough the player is offered
// a video for one. Nothing is charged when there is nothing to show. The searches run on a
// worker thread (where there are no threads, a slice a frame on the main thread), and the
// start's own solution, searched as each level is built, also gives the fewest swipes the stars
// count by.
// What they find is kept for the level, so a hint from an arrangement it settles (the next
// along a hint followed, one undone back to) is shown at once, with no search.
class HintController : public Engine::Behaviour
{
public:
    static constexpr const char* AD_PURPOSE = "GetHint";
    static constexpr float SHOW_SECONDS = 2.0f;

    static HintController* instance;

    // Editor-set.
    int hintPrice = 20;
    Engine::UI::Button* hintButton = nullptr;
    Engine::UI::Text* hintCaption = nullptr;   // 提示, or … while the answer is searched
    Engine::SceneObject* priceTag = nullptr;   // where the coins fly away from
    Engine::SceneObject* glow = nullptr;       // laid over the tile to move
    Engine::SceneObject* arrows[4] = {};       // right, left, up, down, beside it
    Engine::SceneObject* offerPanel = nullptr; // the video offered when coins are short
    Engine::UI::Text* offerText = nullptr;
    Engine::UI::Button* watchButton = nullptr;
    Engine::UI::Button* closeOfferButton = nullptr;
    // The searches advance a slice a frame in Update instead of running on the worker: so where
    // there are no threads, and anywhere it is set (a test of the page's way).
    bool sliceSearches = !HelperThread::Concurrent();
    // A slice: the time a frame gives the search, looking at the clock after each few states
    // expanded. Its first slice (the board's tables) cannot be cut.
    double sliceSeconds = 0.006;
    std::size_t sliceStates = 16;

    void HintButton();
    void WatchVideoButton();
    void CloseOfferButton();
    void AdService_MyOnRewardAdEvent(std::string obj);
    void LevelController_OnLevelBuilt();

    // The fewest swipes from the level's start (waiting for the search if it still runs), or
    // -1 when the search found no line.
    int FewestSwipes();
    // A hint asked for on this board and not yet answered.
    bool IsBusy() const;
    bool IsShowing() const { return shownFor >= 0.0f; }
    // The swipe the hint shows now.
    glm::ivec2 ShownSwipe() const { return shownSwipe; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Job
    {
        None,
        Start, // the start's solution, for the stars and the way back
        Hint,
    };
    // Written by the worker, read once its job is waited for.
    struct Answer
    {
        Level searched; // the level standing where the search began
        HintSolver::Hint hint;
    };

    // A job's search, advanced by a budget of arrangements expanded: true once its answer is in.
    using Slices = std::function<bool(std::size_t budget)>;

    void Post(Slices job);
    bool Advanced();
    void Finish();
    void Ask(bool paid);
    bool ShowKnown();
    bool StartKnown();
    bool StillAsked() const;
    void PostStart();
    void PostHint();
    void Collect();
    void Show(const HintSolver::Hint& hint, bool paid, bool known);
    void Hide();
    void ShowOffer(const std::string& key, std::vector<std::string> args = {});
    void HideOffer();
    void Place(glm::ivec2 tile, glm::ivec2 swipe);

    HelperThread worker;
    Slices slices; // the job advanced a slice a frame, when searches are sliced
    std::exception_ptr sliceFailure;
    HintMemory answers;
    Job pending = Job::None;
    std::shared_ptr<Answer> answer;
    int builtLevel = -1; // the board build the start's line is of
    int jobBuild = -1;   // the board build the pending job searches
    bool startKnown = false;
    bool startFound = false;
    std::vector<glm::ivec2> startLine;
    bool hintWanted = false;
    bool wantedPaid = false;
    std::vector<glm::ivec2> askedAfter; // the swipes played when the hint was asked
    Level askedAt;                      // and the level standing there
    float shownFor = -1.0f;
    std::size_t shownAfter = 0; // the swipes played when the hint was shown
    glm::ivec2 shownSwipe{0, 0};
    bool captionBusy = false;
};

} // namespace Pomora::Orevane
