/*
 * Runs the leaderboard service over real loopback connections and checks its replies, its limits
 * and what it keeps. Each test runs twice, once with scores in an SQLite file and once in Redis,
 * and starts with an empty table. Restart() builds the store, the service on it and the server on
 * that, which is also how a test applies other settings. Ordinary requests go through the
 * fixture's Get(), Add() and Table(), each on a new connection. Tests of limits and deadlines hold
 * a Connection themselves, to control the bytes, their timing and how long it stays open.
 */
#include "Tests/Support/LocalLeaderboard.h"
#include "Tests/Support/LocalRedis.h"
#include "Tests/Support/TempFolder.h"
#include "Tools/leaderboard-service/RedisLeaderboardStore.h"
#include "Tools/leaderboard-service/SqliteLeaderboardStore.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// The code that add paths take. It does not open the table: the first test expects 403 for reading
// with it, and likewise for adding with READ.
const std::string WRITE = "Rp7kQ2mZx9LcT4vWb8NfH3sJd6YgA1eUo5iKr0PqXwMn";
const std::string READ = "5f3a9c1e7b2d4086a1c9e3f7";

using Rows = std::vector<std::pair<std::string, std::string>>;

// A raw TCP connection to the service, to send exactly the bytes a test means.
class Connection
{
public:
    // A failed connect is recorded as a test failure but does not throw, so the test goes on to
    // its own checks.
    explicit Connection(int port) : sock_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(sock_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    ~Connection() { ::close(sock_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // MSG_NOSIGNAL matters here because the service may already have closed the connection, as it
    // does to a slow sender.
    void Send(const std::string& bytes) const { ::send(sock_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
    // One reply (head and body by its Content-Length), or what came before the service closed.
    std::string Reply(int waitMs = 3000) const
    {
        std::string in;
        for (;;)
        {
            const std::size_t head = in.find("\r\n\r\n");
            if (head != std::string::npos)
            {
                const std::size_t length = in.find("Content-Length: ");
                // "Content-Length: " is 16 characters, and the blank line after the head is 4. A
                // reply without that header is read until the service closes or falls silent.
                if (length != std::string::npos && in.size() >= head + 4 + std::stoul(in.substr(length + 16)))
                    return in;
            }
            pollfd wait{sock_, POLLIN, 0};
            char chunk[65536];
            // The wait applies to each read, not to the whole reply; on a timeout whatever has
            // arrived is returned, possibly "".
            if (::poll(&wait, 1, waitMs) <= 0) return in;
            const ssize_t n = ::recv(sock_, chunk, sizeof chunk, 0);
            if (n <= 0) return in;
            in.append(chunk, static_cast<std::size_t>(n));
        }
    }
    // The status of the reply to a GET of `target` with extra header lines.
    int Get(const std::string& target, const std::string& headers = "") const
    {
        // Each line in `headers` must bring its own line ending. The connection stays open
        // afterwards, so a test can send several requests on it.
        Send("GET " + target + " HTTP/1.1\r\nHost: x\r\n" + headers + "\r\n");
        return Status(Reply());
    }
    // In "HTTP/1.1 200 OK" the status is the three characters from index 9. No reply, or one cut
    // short before that, gives -1.
    static int Status(const std::string& reply) { return reply.size() > 12 ? std::stoi(reply.substr(9, 3)) : -1; }
    // True only when the end of the stream arrives within 2 seconds. An unread byte would make it
    // false, so the reply has to be read first.
    bool Closed() const
    {
        char byte;
        pollfd wait{sock_, POLLIN, 0};
        return ::poll(&wait, 1, 2000) == 1 && ::recv(sock_, &byte, 1, 0) == 0;
    }

private:
    int sock_;
};

// The service on loopback, its scores in a file of the test's own or in a Redis server of the
// suite's own (the same protocol over either store); Restart() starts it again on the same
// scores, with the settings given.
class LeaderboardServiceTest : public ::testing::TestWithParam<std::string>
{
protected:
    // One Redis serves the whole suite, started once whichever store a test uses.
    static void SetUpTestSuite() { redis = std::make_unique<LocalRedis>(); }
    static void TearDownTestSuite() { redis.reset(); }

    void SetUp() override
    {
        // The Redis outlives each test, so the scores of the one before are cleared. Restart()
        // does not do this, which lets a test check that scores survive it.
        redis->Flush();
        Restart();
    }

    void Restart(const ServiceSettings& settings = {})
    {
        // Taken down from the top: resetting the server joins its thread, so nothing is still
        // serving when the service and then the store go. The store is also closed before a new
        // one opens the same scores.
        local.reset();
        service.reset();
        store.reset();
        if (GetParam() == "redis")
            store = std::make_unique<RedisLeaderboardStore>(
                *RedisLeaderboardStore::Address::Parse("redis://127.0.0.1:" + std::to_string(redis->Port())));
        else
            store = std::make_unique<SqliteLeaderboardStore>(folder.Path() / "scores.db");
        // The same settings go to the service and to the server around it.
        service = std::make_unique<LeaderboardService>(*store, WRITE, READ, settings);
        local = std::make_unique<LocalLeaderboard>(*service, settings);
    }

    // Returns the status and the body. The path is sent as it stands, so it must already be
    // percent-encoded.
    std::pair<int, std::string> Get(const std::string& path) const
    {
        const Connection connection(local->Port());
        connection.Send("GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
        const std::string reply = connection.Reply();
        const std::size_t head = reply.find("\r\n\r\n");
        return {Connection::Status(reply), head == std::string::npos ? "" : reply.substr(head + 4)};
    }
    // Gives the status alone; the table is what shows whether the score was kept.
    int Add(const std::string& encodedName, const std::string& score, const std::string& code = WRITE) const
    {
        return Get("/lb/" + code + "/add/" + encodedName + "/" + score).first;
    }
    // (name, score) pairs of the table, in reply order.
    Rows Table() const
    {
        const auto [status, body] = Get("/lb/" + READ + "/json");
        EXPECT_EQ(status, 200);
        Rows rows;
        const nlohmann::json reply = nlohmann::json::parse(body);
        // at() throws on a missing key, so a reply of another shape fails the test. Scores are
        // read as strings, the form in which the reply carries them.
        for (const auto& entry : reply.at("dreamlo").at("leaderboard").at("entry"))
            rows.emplace_back(entry.at("name").get<std::string>(), entry.at("score").get<std::string>());
        return rows;
    }

    static inline std::unique_ptr<LocalRedis> redis;
    // Members are destroyed in reverse order, so the server stops first and the folder with the
    // database file goes last.
    TempFolder folder;
    std::unique_ptr<LeaderboardStore> store;
    std::unique_ptr<LeaderboardService> service;
    std::unique_ptr<LocalLeaderboard> local;
};

TEST_P(LeaderboardServiceTest, RefusesWrongCodesAndNamesOrScoresOutOfBounds)
{
    struct Case
    {
        std::string path;
        int status;
    };
    // The values sit just past a bound where there is one: 33 letters against 32 allowed,
    // 100000001 against 100000000. Bad escapes, bytes that are not UTF-8 and a line break in a
    // name give 400, while an unescaped slash makes a different path and so 404. The first wrong
    // code has the right length, so length alone cannot be what refuses it.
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
        {"/lb/" + WRITE + "/add/Ann/-1", 400},
        {"/lb/" + WRITE + "/add/Ann/100000001", 400},
        {"/lb/" + WRITE + "/add/Ann/99999999999999999999", 400},
        {"/lb/" + WRITE + "/add/a/b/5", 404},
        {"/other", 404},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(c.path).first, c.status) << c.path;
    EXPECT_EQ(Get("/lb/" + READ.substr(1) + "/json").first, 403);
    // None of the refused adds may have left a row behind.
    EXPECT_TRUE(Table().empty());

    EXPECT_EQ(Add(std::string(32, 'a'), "100000000"), 200);
    // The escape is one character of three bytes; with 31 letters that makes 32 characters but 34
    // bytes, so the limit counts characters.
    EXPECT_EQ(Add("%E5%85%B3" + std::string(31, 'b'), "0"), 200);
    EXPECT_EQ(Table().size(), 2u);
}

TEST_P(LeaderboardServiceTest, HostileNamesAreStoredAndReturnedIntact)
{
    // The name as sent, then as the table must return it. Decoding happens once: "%2541" becomes
    // "%41" and not "A". An escaped slash stays inside the name, and ".." is a name and not a step
    // up the path.
    const std::pair<std::string, std::string> names[] = {
        {"a%2Fb%20c", "a/b c"},
        {"%27%3B%20DROP%20TABLE%20scores%3B%20--", "'; DROP TABLE scores; --"},
        {"%3Cscript%3E%22x%22%3C%2Fscript%3E", "<script>\"x\"</script>"},
        {"%E5%85%B3%E5%8D%A1%E7%8E%8B", "关卡王"},
        {"%F0%9F%9A%82%5C", "🚂\\"},
        {"%2541", "%41"},
        {"..", ".."},
        {"%2E", "."},
        {"e%CC%81", "\u00E9"}, // kept composed, as the same name typed either way
    };
    int score = 10;
    Rows expected;
    for (const auto& [encoded, name] : names)
    {
        EXPECT_EQ(Add(encoded, std::to_string(score)), 200) << name;
        // Each score is 10 above the last and the table lists the best first, so each new row
        // belongs at the front: the ninth name leads with 90.
        expected.insert(expected.begin(), {name, std::to_string(score)});
        score += 10;
    }
    EXPECT_EQ(Table(), expected);
}

TEST_P(LeaderboardServiceTest, KeepsEachNamesBestScoreBestFirstAcrossARestart)
{
    EXPECT_EQ(Add("Ann", "120"), 200);
    EXPECT_EQ(Table(), (Rows{{"Ann", "120"}})); // one entry is still a list
    EXPECT_EQ(Add("Bob", "300"), 200);
    EXPECT_EQ(Add("Cy", "120"), 200);
    // Lower than Ann's 120, so it is accepted with 200 but changes nothing in the table.
    EXPECT_EQ(Add("Ann", "50"), 200);
    EXPECT_EQ(Add("Dee", "7"), 200);
    Restart();
    // Ann and Cy tie on 120 and Ann is listed first; one more point then has to move Cy to second
    // place, index 1.
    EXPECT_EQ(Table(), (Rows{{"Bob", "300"}, {"Ann", "120"}, {"Cy", "120"}, {"Dee", "7"}}));
    EXPECT_EQ(Add("Cy", "121"), 200);
    EXPECT_EQ(Table()[1], (std::pair<std::string, std::string>{"Cy", "121"}));
}

TEST_P(LeaderboardServiceTest, ServesAPictureOfItsOwnForEachName)
{
    const auto [status, png] = Get("/avatars/Ann.png");
    ASSERT_EQ(status, 200);
    // Makes sure the 8 bytes read from offset 16 below are there.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // A PNG holds its width and height there as two big-endian 32-bit numbers. The length 8 is
    // given because the literal contains zero bytes, which would otherwise end it.
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\0\x80\0\0\0\x80", 8)); // 128 x 128
    // Asking again must give the same bytes.
    EXPECT_EQ(Get("/avatars/Ann.png").second, png);
    EXPECT_EQ(Get("/avatars/%E5%85%B3.png").first, 200);
    EXPECT_EQ(Get("/avatars/.png").first, 400);
}

// Each limit: a request just inside it is answered, one just past it refused in a few words of
// the service's own, none of them the request's.
TEST_P(LeaderboardServiceTest, EachLimitPassesItsEdgeAndRefusesOnePast)
{
    ServiceSettings settings;
    settings.maxRequestLine = 200;
    settings.maxHeaders = 5;
    settings.maxHeaderBytes = 400;
    settings.maxBodyBytes = 10;
    Restart(settings);
    const std::string table = "/lb/" + READ + "/json?";
    // The 13 is "GET " and " HTTP/1.1" together. The table path has 34 characters, so line(200)
    // adds 153 letters to make a request line of exactly 200.
    const auto line = [&](int length) { return table + std::string(length - table.size() - 13, 'q'); }; // "GET " " HTTP/1.1"
    // `count` short headers, then one padded header when `bytes` is not zero, so that the number
    // and the size of headers can be tested apart.
    const auto headers = [](int count, int bytes = 0) {
        std::string text;
        for (int i = 0; i < count; ++i) text += "X-Q" + std::to_string(i) + ": q\r\n";
        if (bytes) text += "X-Pad: " + std::string(bytes, 'q') + "\r\n";
        return text;
    };
    struct Case
    {
        std::string request;
        int status;
    };
    const std::string lineEdge = "GET " + line(200) + " HTTP/1.1\r\n";
    // 56 bytes come before the padding, so the pad is 344 letters. The 400 are reached at the last
    // letter, before the line ends that close the head.
    const int pad = 400 - static_cast<int>(("GET " + table + " HTTP/1.1\r\nX-Pad: ").size());
    const Case cases[] = {
        {lineEdge + "\r\n", 200},
        {"GET " + line(201) + " HTTP/1.1\r\n\r\n", 414},
        {"GET " + table + " HTTP/1.1\r\n" + headers(5) + "\r\n", 200},
        {"GET " + table + " HTTP/1.1\r\n" + headers(6) + "\r\n", 431},
        // The head, its closing blank line left out, of exactly 400 bytes.
        {"GET " + table + " HTTP/1.1\r\n" + headers(0, pad) + "\r\n", 200},
        {"GET " + table + " HTTP/1.1\r\n" + headers(0, pad + 1) + "\r\n", 431},
        {"GET " + table + " HTTP/1.1\r\nContent-Length: 10\r\n\r\n" + std::string(10, 'q'), 200},
        {"GET " + table + " HTTP/1.1\r\nContent-Length: 11\r\n\r\n" + std::string(11, 'q'), 413},
        {"GET " + table + " HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", 501},
        {"GET " + table + "\r\n\r\n", 400},
        {"BREW " + table + " HTTP/1.1\r\n\r\n", 405},
    };
    for (const Case& c : cases)
    {
        // A new connection for each case, as a refusal may close the one it came on.
        const Connection connection(local->Port());
        connection.Send(c.request);
        const std::string reply = connection.Reply();
        EXPECT_EQ(Connection::Status(reply), c.status) << c.request.substr(0, 80);
        // The padding is a run of q, so "qq" in a reply would mean that the request was echoed.
        EXPECT_EQ(reply.find("qq"), std::string::npos) << reply;
        // After the other refusals the service must close the connection; a 200 or a 405 carries
        // no such demand here.
        if (c.status != 200 && c.status != 405)
        {
            EXPECT_TRUE(connection.Closed());
        }
    }
}

TEST_P(LeaderboardServiceTest, ARequestHasADeadlineOfItsOwnHoweverSteadyItsBytes)
{
    ServiceSettings settings;
    settings.requestSeconds = 0.6;
    Restart(settings);
    const std::string request = "GET /lb/" + READ + "/json HTTP/1.1\r\nHost: x\r\n\r\n";
    {
        const Connection quick(local->Port());
        // Arriving in pieces is no fault in itself: ten single bytes and then the rest, sent
        // without pauses, are answered normally.
        for (const char c : request.substr(0, 10)) quick.Send(std::string(1, c));
        quick.Send(request.substr(10));
        EXPECT_EQ(Connection::Status(quick.Reply()), 200);
    }
    const Connection slow(local->Port());
    std::string reply;
    // The request has 59 bytes, so at this pace it would take almost 6 seconds. The 0.6 second
    // deadline passes after about six of them, and the loop stops at the first reply.
    for (std::size_t i = 0; i < request.size() && reply.empty(); ++i)
    {
        slow.Send(request.substr(i, 1));
        reply = slow.Reply(100); // a byte every 100 ms: each gap is short, the whole is not
    }
    EXPECT_EQ(Connection::Status(reply), 408);
    EXPECT_TRUE(slow.Closed());
}

TEST_P(LeaderboardServiceTest, CapsConnectionsPerClientButNotForATrustedProxy)
{
    ServiceSettings settings;
    settings.connectionsPerClient = 3;
    // The proxy listed is not loopback, so the test's own connections count as those of one
    // ordinary client.
    settings.trustedProxies = {"192.0.2.1"};
    Restart(settings);
    const std::string table = "/lb/" + READ + "/json";
    {
        std::vector<std::unique_ptr<Connection>> open;
        for (int i = 0; i < 3; ++i) open.push_back(std::make_unique<Connection>(local->Port()));
        // An answered connection stays open and still counts towards the cap of 3.
        for (const auto& connection : open) EXPECT_EQ(connection->Get(table), 200); // kept alive
        const Connection fourth(local->Port());
        // The refusal comes without a request having been sent.
        EXPECT_EQ(Connection::Status(fourth.Reply()), 503);
        // Closes one of the three, which must free a place for a new connection.
        open.pop_back();
        std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the service sees it go
        EXPECT_EQ(Connection(local->Port()).Get(table), 200);
    }
    // With loopback listed as a proxy the cap no longer applies, and six connections, twice the
    // cap, are all served.
    settings.trustedProxies = {"127.0.0.1"};
    Restart(settings);
    std::vector<std::unique_ptr<Connection>> open;
    for (int i = 0; i < 6; ++i) open.push_back(std::make_unique<Connection>(local->Port()));
    for (const auto& connection : open) EXPECT_EQ(connection->Get(table), 200);
}

TEST_P(LeaderboardServiceTest, LimitsAddsPerClientAndPerNameTheLastForwardedHopNamingTheClient)
{
    ServiceSettings settings;
    // The rates are so low that the bursts alone decide within the test: 2 adds for a client, 3
    // for a name.
    settings.addsPerClient = 0.001;
    settings.addBurstPerClient = 2;
    settings.addsPerName = 0.001;
    settings.addBurstPerName = 3;
    Restart(settings); // loopback is a trusted proxy by default
    const Connection c(local->Port());
    // All adds share one connection, so it is the forwarded header that tells the clients apart.
    const auto add = [&](const std::string& name, const std::string& forwarded) {
        return c.Get("/lb/" + WRITE + "/add/" + name + "/5", forwarded.empty() ? "" : "X-Forwarded-For: " + forwarded + "\r\n");
    };
    EXPECT_EQ(add("Ann", "198.51.100.1"), 200);
    EXPECT_EQ(add("Bob", "198.51.100.1"), 200);
    // The first client's third add, refused although the name is new. The same name then passes
    // when the last hop is another client.
    EXPECT_EQ(add("Cy", "198.51.100.1"), 429);
    EXPECT_EQ(add("Cy", "198.51.100.1, 198.51.100.2"), 200); // an earlier hop is the client's word
    // The first client is now the last hop, so its spent allowance refuses the add whatever stands
    // before it.
    EXPECT_EQ(add("Dee", "198.51.100.2, 198.51.100.1"), 429);
    // New clients, so only the name's count matters: with the first add these two make Ann's
    // three, and the next is refused.
    EXPECT_EQ(add("Ann", "2001:db8::1"), 200);
    EXPECT_EQ(add("Ann", "2001:db8::2"), 200);
    EXPECT_EQ(add("Ann", "2001:db8::3"), 429); // Ann's own three
    // Dee's only add was refused, so the name must not appear.
    EXPECT_EQ(Table(), (Rows{{"Ann", "5"}, {"Bob", "5"}, {"Cy", "5"}}));

    // With no trusted proxy the header is ignored. Three names under three forwarded addresses
    // then count as one client, and the third add is refused.
    settings.trustedProxies = {};
    Restart(settings);
    const Connection direct(local->Port());
    EXPECT_EQ(direct.Get("/lb/" + WRITE + "/add/Eve/5", "X-Forwarded-For: 198.51.100.7\r\n"), 200);
    EXPECT_EQ(direct.Get("/lb/" + WRITE + "/add/Fay/5", "X-Forwarded-For: 198.51.100.8\r\n"), 200);
    EXPECT_EQ(direct.Get("/lb/" + WRITE + "/add/Gus/5", "X-Forwarded-For: 198.51.100.9\r\n"), 429);
}

// The parameter picks the store in Restart() and also names the test.
INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardServiceTest, ::testing::Values("sqlite", "redis"),
                         [](const auto& info) { return info.param; });

} // namespace
