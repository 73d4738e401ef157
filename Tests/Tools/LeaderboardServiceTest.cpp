/*
 * Tests the leaderboard service through real requests, with its scores in a file inside the test's
 * own folder. SetUp() calls Restart(), which builds the store, the service on top of it and the
 * server in front. Get() sends a raw path, Add() and Table() build the writing and reading paths
 * on it, and the tests compare status codes and rows. Calling Restart() again within a test shows
 * what the file kept.
 */
#include "Tests/Support/LocalServer.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/leaderboard-service/LeaderboardService.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

namespace
{

const std::string WRITE = "Rp7kQ2mZx9LcT4vWb8NfH3sJd6YgA1eUo5iKr0PqXwMn";
const std::string READ = "5f3a9c1e7b2d4086a1c9e3f7";

// The service over real HTTP on loopback, its scores in a file of the test's own; Restart()
// starts it again on the same file.
class LeaderboardServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { Restart(); }

    void Restart()
    {
        // Torn down in reverse of building: the server's destructor joins its thread, so no
        // request is running when the service and store go, and the old store is gone before the
        // file is opened again.
        local.reset();
        service.reset();
        store.reset();
        store = std::make_unique<LeaderboardStore>(folder.Path() / "scores.db");
        service = std::make_unique<LeaderboardService>(*store, WRITE, READ);
        local = std::make_unique<LocalServer>();
        service->Mount(local->server);
        local->Start();
    }

    // Sends the path exactly as written.
    std::pair<int, std::string> Get(const std::string& path) const
    {
        httplib::Client client("127.0.0.1", local->Port());
        client.set_url_encode(false);
        const auto reply = client.Get(path.c_str());
        // -1 means no reply came at all, which matches no HTTP status.
        return reply ? std::pair{reply->status, reply->body} : std::pair{-1, std::string()};
    }
    int Add(const std::string& encodedName, const std::string& score, const std::string& code = WRITE) const
    {
        return Get("/lb/" + code + "/add/" + encodedName + "/" + score).first;
    }
    // (name, score) pairs of the table, in reply order.
    std::vector<std::pair<std::string, std::string>> Table() const
    {
        const auto [status, body] = Get("/lb/" + READ + "/json");
        EXPECT_EQ(status, 200);
        std::vector<std::pair<std::string, std::string>> rows;
        const nlohmann::json reply = nlohmann::json::parse(body);
        // Scores are read as strings; get<std::string>() throws if the service sends a number.
        for (const auto& entry : reply.at("dreamlo").at("leaderboard").at("entry"))
            rows.emplace_back(entry.at("name").get<std::string>(), entry.at("score").get<std::string>());
        return rows;
    }

    // Declared first, so destroyed last: the server, service and store are gone before the folder
    // is deleted.
    TempFolder folder;
    std::unique_ptr<LeaderboardStore> store;
    std::unique_ptr<LeaderboardService> service;
    std::unique_ptr<LocalServer> local;
};

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST_F(LeaderboardServiceTest, RefusesWrongCodesAndNamesOrScoresOutOfBounds)
{
    struct Case
    {
        std::string path;
        int status;
    };
    // Several rows lie just past a rule: a wrong code of the right length, 33 letters where 32
    // pass, 1000000001 where 1000000000 passes.
    const Case cases[] = {
        {"/lb/" + WRITE.substr(1) + "x/add/Ann/5", 403},
        {"/lb/" + READ + "/add/Ann/5", 403},
        {"/lb//add/Ann/5", 403},
        {"/lb/" + WRITE + "/json", 403},
        {"/lb/" + WRITE + "/add//5", 400},
        {"/lb/" + WRITE + "/add/" + std::string(33, 'a') + "/5", 400},
        {"/lb/" + WRITE + "/add/%FF%FE/5", 400},
        {"/lb/" + WRITE + "/add/a%0Ab/5", 400},
        {"/lb/" + WRITE + "/add/a%G1/5", 400},
        {"/lb/" + WRITE + "/add/a%4/5", 400},
        {"/lb/" + WRITE + "/add/Ann/12a", 400},
        {"/lb/" + WRITE + "/add/Ann/", 400},
        {"/lb/" + WRITE + "/add/Ann/+5", 400},
        {"/lb/" + WRITE + "/add/Ann/1000000001", 400},
        {"/lb/" + WRITE + "/add/Ann/-1000000001", 400},
        {"/lb/" + WRITE + "/add/Ann/99999999999999999999", 400},
        {"/lb/" + WRITE + "/add/a/b/5", 404},
        {"/other", 404},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(c.path).first, c.status) << c.path;
    EXPECT_EQ(Get("/lb/" + READ.substr(1) + "/json").first, 403);
    EXPECT_TRUE(Table().empty());

    EXPECT_EQ(Add(std::string(32, 'a'), "1000000000"), 200);
    // The limit counts characters, not bytes: %E5%85%B3 is one character in three bytes, so with
    // 31 letters the name has 32 characters in 34 bytes.
    EXPECT_EQ(Add("%E5%85%B3" + std::string(31, 'b'), "-1000000000"), 200);
    EXPECT_EQ(Table().size(), 2u);
}

TEST_F(LeaderboardServiceTest, HostileNamesAreStoredAndReturnedIntact)
{
    // Names are decoded exactly once: %2541 gives %41, and a second pass would turn it into A.
    const std::pair<std::string, std::string> names[] = {
        {"a%2Fb%20c", "a/b c"},
        {"%27%3B%20DROP%20TABLE%20scores%3B%20--", "'; DROP TABLE scores; --"},
        {"%3Cscript%3E%22x%22%3C%2Fscript%3E", "<script>\"x\"</script>"},
        {"%E5%85%B3%E5%8D%A1%E7%8E%8B", "关卡王"},
        {"%F0%9F%9A%82%5C", "🚂\\"},
        {"%2541", "%41"},
        {"..", ".."},
    };
    int score = 10;
    Rows expected;
    for (const auto& [encoded, name] : names)
    {
        EXPECT_EQ(Add(encoded, std::to_string(score)), 200) << name;
        // Scores rise with each name and the table is best first, so each new row goes in front.
        expected.insert(expected.begin(), {name, std::to_string(score)});
        score += 10;
    }
    EXPECT_EQ(Table(), expected);
}

TEST_F(LeaderboardServiceTest, KeepsEachNamesBestScoreBestFirstAcrossARestart)
{
    EXPECT_EQ(Add("Ann", "120"), 200);
    EXPECT_EQ(Table(), (Rows{{"Ann", "120"}})); // one entry is still a list
    EXPECT_EQ(Add("Bob", "300"), 200);
    EXPECT_EQ(Add("Cy", "120"), 200);
    // Below Ann's 120, so it is accepted with 200 but does not replace the better score.
    EXPECT_EQ(Add("Ann", "50"), 200);
    EXPECT_EQ(Add("Dee", "-7"), 200);
    Restart();
    EXPECT_EQ(Table(), (Rows{{"Bob", "300"}, {"Ann", "120"}, {"Cy", "120"}, {"Dee", "-7"}}));
    EXPECT_EQ(Add("Cy", "121"), 200);
    EXPECT_EQ(Table()[1], (std::pair<std::string, std::string>{"Cy", "121"}));
}

TEST_F(LeaderboardServiceTest, ServesAPictureOfItsOwnForEachName)
{
    const auto [status, png] = Get("/avatars/Ann.png");
    ASSERT_EQ(status, 200);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // A PNG holds its width and height as big-endian 32-bit numbers from byte 16, and 0x80 is 128.
    // The length 8 is given because the bytes contain NULs.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x80\0\0\0\x80", 8)); // 128 x 128
    EXPECT_EQ(Get("/avatars/Ann.png").second, png);
    EXPECT_EQ(Get("/avatars/%E5%85%B3.png").first, 200);
    EXPECT_EQ(Get("/avatars/.png").first, 400);
}

} // namespace
