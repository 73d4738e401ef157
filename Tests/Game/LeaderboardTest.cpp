/*
 * Runs the game against HTTP servers on this machine and checks both directions of the
 * leaderboard: the table the panel fetches and the score a completed level sends. Most tests set
 * the answer with Reply, aim the game with PointAt, trigger a request through Show or
 * OnLevelComplete, and let Settle finish before they look at paths, rows or the log. The server's
 * handler and the test share the reply and the recorded paths, so both sides take the mutex. The
 * last test puts a real store and service behind the address instead.
 */
#include "Engine/Log.h"
#include "Engine/Web/Web.h"
#include "Scripts/phb/MyItemScore.h"
#include "Scripts/phb/MyPHB.h"
#include "Tests/Game/GameSceneFixture.h"
#include "Tests/Support/LocalLeaderboard.h"
#include "Tests/Support/LocalServer.h"
#include "Tools/leaderboard-service/SqliteLeaderboardStore.h"

#include <mutex>

namespace
{

// The first code goes into the path of a submission and the second into the path of a table
// request. They differ, so a mix-up shows in the recorded paths.
const std::string WRITE = "Rp7kQ2mZx9LcT4vWb8NfH3sJd6YgA1eUo5iKr0PqXwMn";
const std::string READ = "5f3a9c1e7b2d4086a1c9e3f7";

// The score is a JSON string, so forms such as "0120" reach the panel unchanged. Both values go in
// unescaped and must hold no quote or backslash.
std::string Entry(const std::string& name, const std::string& score)
{
    return R"({"name": ")" + name + R"(", "score": ")" + score + R"(", "seconds": "0"})";
}

// The entry is raw JSON, so the caller chooses its shape: a bracketed list or a single object.
std::string Table(const std::string& entry)
{
    return R"({"dreamlo": {"leaderboard": {"entry": )" + entry + "}}}";
}

// The game scene against a leaderboard service on loopback that answers what the test says
// and records every request's raw path.
class LeaderboardTest : public GameSceneTest
{
protected:
    void SetUp() override
    {
        GameSceneTest::SetUp();
        // Shorter than the 1.5 s a slow reply takes, so such a request ends as a time-out.
        Engine::Web::SetDefaultTimeout(0.5f);
        service.server.Get(R"(/lb/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex);
            paths.push_back(request.target);
            response.status = status;
            response.set_content(body, "application/json");
            // Copied while the lock is held, so that the sleep can run without it and the test can
            // still call Reply or Paths. The response is already filled in by then, and a later
            // Reply does not change it.
            const bool slow = delay;
            lock.unlock();
            if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        });
        service.Start();
        Start();
    }
    void TearDown() override
    {
        GameSceneTest::TearDown();
        // The time-out is shared by the whole process, so it has to be put back for the tests that
        // follow.
        Engine::Web::SetDefaultTimeout(10.0f);
    }

    static std::string LogText()
    {
        std::string text;
        for (const Engine::LogLine& line : Engine::Log::Lines()) text += line.text + "\n";
        return text;
    }
    MyPHB& Panel() const { return *host.Get<MyPHB>(); }
    // Needs a started scene. The panel reads and the controller sends, each with an address and
    // code of its own, so both are set. The base must end in a slash because the code follows it
    // directly.
    void PointAt(const std::string& base)
    {
        Panel().url1 = base;
        Panel().publicCode_skll = READ;
        GameController::instance->url1 = base;
        GameController::instance->priateCode_skll = WRITE;
    }
    std::string Base() const { return service.Url("/lb/"); }
    // Holds for every later request until the next call. The three values change under one lock,
    // so no request is answered with half of an old reply.
    void Reply(int replyStatus, std::string replyBody, bool slow = false)
    {
        std::lock_guard lock(mutex);
        status = replyStatus;
        body = std::move(replyBody);
        delay = slow;
    }
    // A copy of all requests since the test began, oldest first; the list is not cleared between
    // steps.
    std::vector<std::string> Paths()
    {
        std::lock_guard lock(mutex);
        return paths;
    }

    // Until every request has ended, then the frames the panel takes to build its rows.
    void Settle()
    {
        ASSERT_TRUE(host.StepUntil([] { return Engine::Web::InFlight() == 0; }));
        host.Step(3);
    }
    void Show()
    {
        Press(*host.Find("LeaderboardButton")->GetComponent<Engine::UI::Button>());
        Settle();
    }
    std::vector<MyItemScore*> Rows() const
    {
        std::vector<MyItemScore*> rows;
        for (Engine::SceneObject* row : Panel().myparent->Children())
            if (!row->IsDestroyed()) rows.push_back(row->GetComponent<MyItemScore>());
        return rows;
    }

    std::mutex mutex;
    std::vector<std::string> paths;
    // Tests that only send scores can do without Reply, since the answer is 200 with an empty body
    // by default.
    int status = 200;
    std::string body;
    bool delay = false;
    // Last, so that it stops before what its handler reads goes.
    LocalServer service;
};

TEST_F(LeaderboardTest, ThePanelListsAtMost41EntriesInReplyOrderWithThePlayersNameInGreen)
{
    std::string entries;
    for (int i = 0; i < 45; ++i)
    {
        // Entries 2 and 40 bear the player's name, 40 being the last that fits into 41 rows. Entry
        // 3 differs from it only in case.
        const std::string name = i == 2 || i == 40 ? "Ann" : i == 3 ? "ann" : "P" + std::to_string(i);
        entries += (i ? "," : "") + Entry(name, i == 0 ? "0120" : i == 1 ? "1.50" : std::to_string(1000 - i));
    }
    Reply(200, Table("[" + entries + "]"));
    MyLodataData::userName = "Ann";
    PointAt(Base());
    Show();

    EXPECT_EQ(Paths(), std::vector<std::string>{"/lb/" + READ + "/json"});
    // The limit applies to the rows alone: all 45 entries stay in the panel's list.
    ASSERT_EQ(Panel().SkiluList.size(), 45u);
    EXPECT_EQ(Panel().SkiluList[44].name, "P44");
    const std::vector<MyItemScore*> rows = Rows();
    ASSERT_EQ(rows.size(), 41u);
    // The leading and trailing zeros survive only if the score is shown as text and not turned
    // into a number.
    EXPECT_EQ(rows[0]->myscore->GetText(), "0120");
    EXPECT_EQ(rows[1]->myscore->GetText(), "1.50");
    EXPECT_EQ(rows[40]->myname->GetText(), "Ann");
    EXPECT_EQ(rows[39]->myname->GetText(), "P39");
    const Engine::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    EXPECT_EQ(rows[2]->myname->Color(), green);
    EXPECT_EQ(rows[40]->myname->Color(), green);
    EXPECT_NE(rows[3]->myname->Color(), green);
    EXPECT_NE(rows[4]->myname->Color(), green);
    // "ann" has the same colour as the stranger P4, so the match minds the case.
    EXPECT_EQ(rows[3]->myname->Color(), rows[4]->myname->Color());
}

TEST_F(LeaderboardTest, RepliesThatAreNoTableBuildNoRowAndSaySoInTheLog)
{
    struct Case
    {
        const char* what;
        int status;
        std::string body;
        bool slow;
        std::string log; // "" for no log line
    };
    // A lone object builds no row but is not logged either. Entries are counted from 0, so "entry
    // 1" is the second one, and the good entry before it is not shown.
    const Case cases[] = {
        {"one entry as an object", 200, Table(Entry("Ann", "5")), false, ""},
        {"an empty table", 200, R"({"dreamlo": {"leaderboard": null}})", false, "the reply has no dreamlo.leaderboard.entry"},
        {"no dreamlo", 200, R"({"other": 1})", false, "the reply has no dreamlo.leaderboard.entry"},
        {"an entry without a score", 200, Table("[" + Entry("A", "1") + R"(, {"name": "B"}])"), false,
         "entry 1 has no name or score"},
        {"not JSON", 200, "<html>dreamlo</html>", false, "the reply is not JSON"},
        {"HTTP 500", 500, Table("[" + Entry("A", "1") + "]"), false, "the table could not be read: HTTP 500"},
        {"slower than the time-out", 200, Table("[" + Entry("A", "1") + "]"), true,
         "the table could not be read: Timeout was reached"},
    };
    PointAt(Base());
    for (const Case& c : cases)
    {
        // Otherwise a line from an earlier case could satisfy this one.
        Engine::Log::Clear();
        Reply(c.status, c.body, c.slow);
        Show();
        EXPECT_TRUE(Rows().empty()) << c.what;
        EXPECT_TRUE(host.Find("LeaderboardEmpty")->ActiveSelf()) << c.what;
        if (c.log.empty())
            EXPECT_FALSE(Engine::Log::Contains("[Leaderboard]")) << c.what;
        else
            EXPECT_TRUE(Engine::Log::Contains("[Leaderboard] " + c.log)) << c.what << ": " << LogText();
        // Closes the panel, so that the next Show opens it again and fetches the new reply.
        host.PressKey(Engine::Key::Escape);
    }

    Engine::Log::Clear();
    // Nothing listens on this port, so the request fails without any reply.
    PointAt("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/lb/");
    Show();
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Engine::Log::Contains("[Leaderboard] the table could not be read: Couldn't connect to server"));
}

TEST_F(LeaderboardTest, HidingRemovesTheRowsAndShowingAgainFetchesAfresh)
{
    Reply(200, Table("[" + Entry("A", "3") + "," + Entry("B", "2") + "," + Entry("C", "1") + "]"));
    PointAt(Base());
    Show();
    ASSERT_TRUE(Panel().Object().ActiveSelf());
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_FALSE(host.Find("LeaderboardEmpty")->ActiveSelf());
    // Scrolling the list is not a move on the board under it.
    const glm::ivec2 hole = CellBehaviour::EmptyCellPosition();
    Swipe({0, -1});
    Swipe({1, 0});
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(), hole);
    // Even a refused swipe counts as the first tap once the board gets it, so this shows that
    // neither swipe reached it.
    EXPECT_TRUE(LevelController::isStart);

    host.PressKey(Engine::Key::Escape);
    EXPECT_FALSE(Panel().Object().ActiveSelf());
    EXPECT_TRUE(Panel().myparent->Children().empty());

    Reply(200, Table("[" + Entry("D", "9") + "," + Entry("E", "8") + "]"));
    Show();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0]->myname->GetText(), "D");
    // One request for each showing, and none for hiding.
    EXPECT_EQ(Paths().size(), 2u);

    Press(*host.Find("LeaderboardClose")->GetComponent<Engine::UI::Button>());
    host.Step();
    EXPECT_FALSE(Panel().Object().ActiveSelf());
    EXPECT_TRUE(Panel().myparent->Children().empty());
}

TEST_F(LeaderboardTest, EveryCompletedLevelWithANameSendsTheBalanceAsOnePathSegment)
{
    // A slash or space is escaped, and Chinese text goes byte by byte in UTF-8, three escapes a
    // character. A name of dots alone has every dot escaped, as "." and ".." would otherwise be
    // folded away as path steps; the dots in "a.b." stay.
    const std::pair<std::string, std::string> cases[] = {
        {"Ann", "/Ann/120"},
        {"a/b c", "/a%2Fb%20c/120"},
        {"关卡 7", "/%E5%85%B3%E5%8D%A1%207/120"},
        {".", "/%2E/120"},
        {"..", "/%2E%2E/120"},
        {"...", "/%2E%2E%2E/120"},
        {"a.b.", "/a.b./120"},
    };
    PointAt(Base());
    // Set once for all the names, so each path ending in 120 also shows that no reward was added
    // before a send.
    GameController::SetCoins(120);
    for (const auto& [name, path] : cases)
    {
        MyLodataData::userName = name;
        GameController::instance->OnLevelComplete();
        Settle();
        ASSERT_FALSE(Paths().empty());
        EXPECT_EQ(Paths().back(), "/lb/" + WRITE + "/add" + path);
    }
    // Exactly one request for each completion.
    EXPECT_EQ(Paths().size(), std::size(cases));

    // Without a name nothing is sent, so the count stays as it was.
    MyLodataData::userName.clear();
    GameController::instance->OnLevelComplete();
    Settle();
    EXPECT_EQ(Paths().size(), std::size(cases));
}

TEST_F(LeaderboardTest, AFailedSubmissionLeavesTheWriteCodeOutOfTheLog)
{
    Reply(500, "");
    PointAt(Base());
    MyLodataData::userName = "Ann";
    // A negative balance is sent with its sign.
    GameController::SetCoins(-5);
    GameController::instance->OnLevelComplete();
    Settle();
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0], "/lb/" + WRITE + "/add/Ann/-5");
    EXPECT_TRUE(Engine::Log::Contains("[Leaderboard] score not sent to " + Base() + "***/add/Ann/-5: HTTP 500"));
    // Looks through every line, not just the one about the failure.
    for (const Engine::LogLine& line : Engine::Log::Lines()) EXPECT_EQ(line.text.find(WRITE), std::string::npos);
    // The level still moves on when its score could not be sent.
    EXPECT_EQ(GameController::CurrentLevelIndex(), 1);
}

// The game against the leaderboard service of our own: what a completed level sends is what
// the panel lists.
class OwnServiceTest : public GameSceneTest
{
};

TEST_F(OwnServiceTest, ACompletedLevelPutsThePlayerOnTheBoard)
{
    // Locals go in reverse order, so the server stops before the service and the store behind it.
    SqliteLeaderboardStore store(folder.Path() / "scores.db");
    const LeaderboardService ours(store, WRITE, READ);
    LocalLeaderboard local(ours);
    // Goes straight into the store, so the panel also has to list a score this game did not send.
    store.Add("Bob", 300);
    Start();
    MyPHB& panel = *host.Get<MyPHB>();
    panel.url1 = GameController::instance->url1 = local.Url("/lb/");
    panel.publicCode_skll = READ;
    GameController::instance->priateCode_skll = WRITE;

    // Names the URL rules would fold away with the segment before them arrive as they are.
    for (const auto& [name, coins] : {std::pair{"..", 140}, {".", 130}, {"Ann 安", 120}})
    {
        MyLodataData::userName = name;
        GameController::SetCoins(coins);
        GameController::instance->OnLevelComplete();
        // Each send ends before the name and balance change for the next.
        ASSERT_TRUE(host.StepUntil([] { return Engine::Web::InFlight() == 0; }));
    }
    Press(*host.Find("LeaderboardButton")->GetComponent<Engine::UI::Button>());
    // Bob and the three names sent above.
    ASSERT_TRUE(host.StepUntil([&] { return panel.myparent->Children().size() == 4; }));
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Engine::SceneObject* row : panel.myparent->Children())
    {
        const auto* item = row->GetComponent<MyItemScore>();
        rows.emplace_back(item->myname->GetText(), item->myscore->GetText());
    }
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"Bob", "300"}, {"..", "140"}, {".", "130"}, {"Ann 安", "120"}}));
    // The last name set is the player's own, so the fourth row is green, and the name still
    // matches after its trip through the URL and the store.
    const auto* ann = panel.myparent->Children()[3]->GetComponent<MyItemScore>();
    EXPECT_EQ(ann->myname->Color(), Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

} // namespace
