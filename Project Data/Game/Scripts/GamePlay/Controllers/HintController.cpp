#include "Project Data/Game/Scripts/GamePlay/Controllers/HintController.h"

#include "Core/Audio/AudioController.h"
#include "Core/Default Modules/UI Manager/CurrencyCloud.h"
#include "Core/Localization/LocalizedText.h"
#include "Engine/Log.h"
#include "Engine/Render/Camera.h"
#include "Engine/SceneObject.h"
#include "Engine/Time.h"
#include "Engine/UI/BackKey.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/CellBehaviour.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/GameController.h"
#include "Project Data/Game/Scripts/GamePlay/Controllers/LevelController.h"
#include "Scripts/AdService.h"
#include "Scripts/MyLodataData.h"

#include <glm/common.hpp>

#include <chrono>
#include <cmath>
#include <limits>
#include <utility>
#include <exception>
#include <optional>

namespace Pomora::Orevane
{

HintController* HintController::instance = nullptr;

namespace
{

constexpr int FLYING_COINS = 5;

int SwipeIndex(glm::ivec2 swipe)
{
    return swipe.x > 0 ? 0 : swipe.x < 0 ? 1 : swipe.y > 0 ? 2 : 3;
}

// A job that builds its search at its first call, wherever the job runs, and writes the search's
// answer once it is in.
template <typename Search, typename Answer, typename Build>
std::function<bool(std::size_t)> Searching(const std::shared_ptr<Answer>& answer, Build build)
{
    auto search = std::make_shared<std::optional<Search>>();
    return [search, build = std::move(build), answer](std::size_t budget)
    {
        if (!*search)
        {
            build(*search);
            return false;
        }
        if (!(*search)->Advance(budget)) return false;
        answer->hint = (*search)->Answer();
        return true;
    };
}

} // namespace

void HintController::Awake()
{
    instance = this;
    hintButton->onClick.Add(this, &HintController::HintButton);
    watchButton->onClick.Add(this, &HintController::WatchVideoButton);
    closeOfferButton->onClick.Add(this, &HintController::CloseOfferButton);
    Hide();
    offerPanel->SetActive(false);
}

void HintController::Start()
{
    AdService::MyOnRewardAdEvent.Add(this, &HintController::AdService_MyOnRewardAdEvent);
    LevelController::OnLevelBuilt.Add(this, &HintController::LevelController_OnLevelBuilt);
}

void HintController::OnDestroy()
{
    AdService::MyOnRewardAdEvent.Remove(this, &HintController::AdService_MyOnRewardAdEvent);
    LevelController::OnLevelBuilt.Remove(this, &HintController::LevelController_OnLevelBuilt);
    Engine::UI::BackKey::Closed(this);
    if (instance == this) instance = nullptr;
}

void HintController::Update()
{
    // A board built before this object started.
    if (LevelController::instance && LevelController::Builds() != builtLevel) LevelController_OnLevelBuilt();
    if (pending != Job::None && Advanced()) Collect();
    if (pending == Job::None)
    {
        if (builtLevel >= 0 && !StartKnown()) PostStart();
        else if (hintWanted) PostHint();
    }
    if (captionBusy != IsBusy())
    {
        captionBusy = IsBusy();
        Core::LocalizedText::Show(*hintCaption, captionBusy ? "game.hintBusy" : "game.hint");
    }
    if (!IsShowing()) return;
    shownFor += Engine::Time::UnscaledDeltaTime();
    const LevelController* board = LevelController::instance;
    if (shownFor > SHOW_SECONDS || !board || board->playedSwipes.size() != shownAfter || board->levelCompleting)
    {
        Hide();
        return;
    }
    // A slow glow, brightest as the hint appears.
    glow->SetLocalScale(glm::vec3(1.0f + 0.06f * std::sin(shownFor * 6.0f)));
}

// A search still running for a board since gone (a restart, the next level) is not this one's.
bool HintController::IsBusy() const
{
    return hintWanted || (pending == Job::Hint && jobBuild == LevelController::Builds());
}

void HintController::LevelController_OnLevelBuilt()
{
    builtLevel = LevelController::Builds();
    startKnown = false;
    startLine.clear();
    hintWanted = false;
    Hide();
    HideOffer();
    answers.Keep(LevelController::instance->level);
    // At once, so the search runs beside whatever the frame does next (or a slice a frame).
    if (pending == Job::None && !StartKnown()) PostStart();
}

void HintController::HintButton()
{
    if (!LevelController::IsWaitingForMove() || IsBusy()) return;
    Core::AudioController::PlayOneShot(Core::AudioController::Settings().buttonSound, 1.0f, 1.0f);
    if (GameController::Coins() < hintPrice)
    {
        ShowOffer("hint.tooPoor", {std::to_string(hintPrice)});
        return;
    }
    Ask(true);
}

void HintController::Ask(bool paid)
{
    Hide();
    const LevelController& board = *LevelController::instance;
    wantedPaid = paid;
    askedAfter = board.playedSwipes;
    askedAt = board.level;
    askedAt.itemsShuffled = ArrangementTable(*board.playgroud);
    hintWanted = !ShowKnown();
}

// What the answers kept settle needs no search.
bool HintController::ShowKnown()
{
    std::optional<HintSolver::Hint> known = answers.Known(askedAt);
    if (!known) return false;
    Show(*known, wantedPaid, true);
    return true;
}

// A start answered before (a restart) needs no search again, once proved: a hint's search from
// there has a smaller bound than the start's own.
bool HintController::StartKnown()
{
    if (!startKnown && LevelController::instance)
        if (std::optional<HintSolver::Hint> known = answers.Known(LevelController::instance->level);
            known && known->exact)
        {
            startKnown = startFound = true;
            startLine = std::move(known->swipes);
        }
    return startKnown;
}

// The board still stands where the hint was asked, waiting for the player.
bool HintController::StillAsked() const
{
    return LevelController::instance->playedSwipes == askedAfter && LevelController::IsWaitingForMove();
}

void HintController::ShowOffer(const std::string& key, std::vector<std::string> args)
{
    Core::LocalizedText::Show(*offerText, key, std::move(args));
    offerPanel->SetActive(true);
    // Open over the board, it holds the board still, and the back key puts it away.
    Engine::UI::BackKey::Opened(this, [this] { HideOffer(); });
}

void HintController::HideOffer()
{
    offerPanel->SetActive(false);
    Engine::UI::BackKey::Closed(this);
}

void HintController::WatchVideoButton()
{
    Core::AudioController::PlayOneShot(Core::AudioController::Settings().buttonSound, 1.0f, 1.0f);
    AdService* ads = AdService::Find(*this);
    if (!ads || !AdService::RewardAdReady())
    {
        ShowOffer("hint.noVideo");
        if (ads) ads->LoadRewardAd();
        return;
    }
    HideOffer();
    MyLodataData::MyAdsType = AD_PURPOSE;
    ads->ShowRewardAd();
}

void HintController::CloseOfferButton()
{
    HideOffer();
}

void HintController::AdService_MyOnRewardAdEvent(std::string obj)
{
    if (obj != AD_PURPOSE || !LevelController::IsWaitingForMove()) return;
    Ask(false);
}

// The job runs whole on the worker, or is kept to be advanced a slice a frame. Its search is
// built by its first call, so that its tables are not worked out on the main thread either way.
void HintController::Post(Slices job)
{
    if (!sliceSearches)
    {
        worker.Post([job = std::move(job)]() mutable
                    {
                        while (!job(std::numeric_limits<std::size_t>::max()))
                            ;
                    });
        return;
    }
    slices = std::move(job);
    sliceFailure = nullptr;
}

// Whether the pending job's answer is in (or it failed); a sliced job is advanced a frame's time.
bool HintController::Advanced()
{
    if (!sliceSearches) return worker.Ready();
    const auto began = std::chrono::steady_clock::now();
    try
    {
        do
            if (slices(sliceStates))
            {
                slices = nullptr; // answered: nothing is left for Finish
                return true;
            }
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() < sliceSeconds);
    }
    catch (...)
    {
        sliceFailure = std::current_exception();
        return true;
    }
    return false;
}

// Returns once the pending job has answered, throwing what it threw.
void HintController::Finish()
{
    if (!sliceSearches)
    {
        worker.Wait();
        return;
    }
    const Slices job = std::exchange(slices, nullptr);
    if (sliceFailure) std::rethrow_exception(std::exchange(sliceFailure, nullptr));
    while (job && !job(std::numeric_limits<std::size_t>::max()))
        ;
}

void HintController::PostStart()
{
    answer = std::make_shared<Answer>();
    answer->searched = LevelController::instance->level;
    pending = Job::Start;
    jobBuild = LevelController::Builds();
    Post(Searching<MoveSolver::Sliced>(answer, [level = LevelController::instance->level](auto& search)
                                       { search.emplace(level, HintSolver::START_BOUND); }));
}

void HintController::PostHint()
{
    hintWanted = false;
    // The start's answer, say, has come in since the hint was asked.
    if (StillAsked() && ShowKnown()) return;
    answer = std::make_shared<Answer>();
    answer->searched = askedAt;
    pending = Job::Hint;
    jobBuild = LevelController::Builds();
    Post(Searching<HintSolver::Sliced>(
        answer, [level = LevelController::instance->level, played = askedAfter, start = startLine,
                 startFound = startKnown && startFound, cap = answers.Line(askedAt)](auto& search)
        {
            search.emplace(level, played, HintSolver::STATE_BOUND, startFound ? &start : nullptr,
                           cap ? &*cap : nullptr);
        }));
}

void HintController::Collect()
{
    const Job job = pending;
    pending = Job::None;
    try
    {
        Finish();
    }
    catch (const std::exception& error)
    {
        Engine::Log::Warning(std::string("[Hint] the search failed: ") + error.what());
        answer->hint = {};
    }
    // Kept for the level, whatever the board has done since.
    answers.Record(answer->searched, answer->hint);
    const LevelController* board = LevelController::instance;
    if (!board || jobBuild != LevelController::Builds()) return; // a board since gone
    if (job == Job::Start)
    {
        startKnown = true;
        startFound = answer->hint.found;
        startLine = answer->hint.swipes;
        return;
    }
    // The player moved on while the answer was searched: it is of a board no longer there.
    if (!StillAsked()) return;
    Show(answer->hint, wantedPaid, false);
}

void HintController::Show(const HintSolver::Hint& hint, bool paid, bool known)
{
    Engine::Log::Info("[Hint] " + HintSolver::Text(hint) +
                      (known ? "; known already, no search" : "; " + std::to_string(hint.states) + " arrangements searched"));
    if (!hint.found || hint.swipes.empty()) return; // nothing to show costs nothing
    if (paid)
    {
        if (GameController::Coins() < hintPrice) return;
        GameController::SetCoins(GameController::Coins() - hintPrice);
    }
    const glm::ivec2 swipe = hint.swipes.front();
    Place(CellBehaviour::EmptyCellPosition() - swipe, swipe);
    shownFor = 0.0f;
    shownAfter = LevelController::instance->playedSwipes.size();
    shownSwipe = swipe;
    if (paid)
        CurrencyCloud::SpawnCurrency("Coins", Engine::UI::RectTransform::Ensure(*priceTag),
                                     Engine::UI::RectTransform::Ensure(*glow), FLYING_COINS, "", [] {});
}

void HintController::Hide()
{
    shownFor = -1.0f;
    glow->SetActive(false);
    for (Engine::SceneObject* arrow : arrows)
        arrow->SetActive(false);
}

// The glow over the tile's top as the camera sees it, the arrow on the side it slides to.
void HintController::Place(glm::ivec2 tile, glm::ivec2 swipe)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::UI::RectTransform& layer = *Engine::UI::RectTransform::Ensure(*glow).ParentRect();
    if (!camera) return;
    const Engine::UI::Rect screen = layer.WorldRect();
    const glm::vec2 units = layer.Size() / glm::max(glm::vec2(screen.width, screen.height), glm::vec2(1.0f));
    auto onLayer = [&](glm::vec2 cell)
    {
        const glm::vec3 seen = camera->WorldToScreenPoint({cell.x, 0.2f, cell.y});
        return (glm::vec2(seen) - screen.Min()) * units;
    };
    const glm::vec2 centre(tile);
    glm::vec2 low = onLayer(centre + glm::vec2(-0.5f)), high = low;
    for (glm::vec2 corner : {glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f)})
    {
        low = glm::min(low, onLayer(centre + corner));
        high = glm::max(high, onLayer(centre + corner));
    }
    auto put = [&](Engine::SceneObject& object, glm::vec2 at, glm::vec2 size)
    {
        Engine::UI::RectTransform& rect = Engine::UI::RectTransform::Ensure(object);
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition(at);
        if (size.x > 0.0f) rect.SetSizeDelta(size);
        object.SetActive(true);
    };
    put(*glow, (low + high) * 0.5f, (high - low) * 1.15f);
    glow->SetLocalScale(glm::vec3(1.0f));
    for (Engine::SceneObject* arrow : arrows)
        arrow->SetActive(false);
    put(*arrows[SwipeIndex(swipe)], onLayer(centre + glm::vec2(swipe) * 0.95f), {0.0f, 0.0f});
}

int HintController::FewestSwipes()
{
    if (pending != Job::None) Collect();
    if (LevelController::instance && !StartKnown())
    {
        PostStart();
        Collect();
    }
    return startFound ? static_cast<int>(startLine.size()) : -1;
}

} // namespace Pomora::Orevane
