/*
 * Runs web requests against a local HTTP server and checks what a finished request reports.
 * Requests advance as the headless host steps its frames, so the tests wait with StepUntil instead
 * of blocking. They cover a reply awaited inside a sequence, failures with their status and error
 * text, picture decoding with its limits, and the release of a request whose owner goes away.
 * Web::Backend().InFlight() shows whether a transfer is still held.
 */
#include "Engine/Behaviour.h"
#include "Engine/Headless/HeadlessHost.h"
#include "Engine/Render/Png.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene.h"
#include "Engine/Web/Web.h"
#include "Engine/Web/WebRequest.h"
#include "Tests/Support/LocalServer.h"
#include "Tests/Support/TempFolder.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace Engine;

namespace
{

struct Fetcher : Behaviour
{
    std::string url;
    std::string text;
    std::string error;
    bool finished = false;

    // The coroutine holds the request while it is suspended, so destroying the sequence also lets
    // go of the transfer.
    Sequence Fetch()
    {
        const auto request = WebRequest::Get(url);
        co_await *request;
        text = request->Text();
        error = request->Error();
        // Set last, because the waiting test reads text and error as soon as this turns true.
        finished = true;
    }
};

class WebRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        local.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello 你好", "text/plain");
        });
        local.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("trouble", "text/plain");
        });
        local.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Sleeps 1.5 s, well past the 0.5 s limit that the failure test gives its requests.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        local.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            // One byte over the limit, the smallest reply that must be refused.
            res.set_content(std::string(Web::kMaxTextBytes + 1, 'x'), "text/plain");
        });
        local.server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Reads the member when the request arrives, so a test picks the reply by assigning
        // picture before it asks.
        local.server.Get("/picture", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(picture, "image/png");
        });
        local.Start();
    }

    // Encodes a picture of one opaque colour by writing it to the temporary folder and reading the
    // bytes back.
    std::string Png(int width, int height)
    {
        // Four bytes per pixel; the cast comes first so that the product is worked out in size_t
        // and not in int.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0);
        for (std::size_t i = 0; i < rgba.size(); i += 4)
        {
            rgba[i] = 200;
            rgba[i + 1] = 40;
            rgba[i + 2] = 10;
            rgba[i + 3] = 255;
        }
        const auto file = folder.Path() / "p.png";
        EXPECT_TRUE(WritePng(file, width, height, rgba));
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TempFolder folder;
    LocalServer local;
    std::string picture;
    // Declared last and so destroyed first, while the server is still there.
    HeadlessHost host;
};

TEST_F(WebRequestTest, ASequenceAwaitsATextReplyPumpedByTheFrames)
{
    Fetcher& fetcher = host.CurrentScene().CreateObject("fetcher").AddComponent<Fetcher>();
    fetcher.url = local.Url("/hello");
    host.Step();
    fetcher.StartSequence(fetcher.Fetch());
    ASSERT_TRUE(host.StepUntil([&] { return fetcher.finished; }));
    EXPECT_EQ(fetcher.text, "hello 你好");
    EXPECT_EQ(fetcher.error, "");
    EXPECT_EQ(Web::Backend().InFlight(), 0);
}

TEST_F(WebRequestTest, FailuresEndTheRequestWithAReasonAndNoAddress)
{
    struct Case
    {
        std::string url;
        long status;
        std::string error;
        std::string text;
    };
    // Status 0 means that no HTTP reply came. The redirect keeps its 302, since the server did
    // answer before the new address was refused. An oversized reply keeps its 200 but gives no
    // text, while an HTTP error such as the 500 keeps its body. Exact comparison of the error also
    // proves that no address is in it.
    const Case cases[] = {
        {local.Url("/broken"), 500, "HTTP 500", "trouble"},
        {local.Url("/missing"), 404, "HTTP 404", ""},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x", 0, "Couldn't connect to server", ""},
        {local.Url("/slow"), 0, "Timeout was reached", ""},
        {local.Url("/huge"), 200, "reply longer than 1048576 bytes", ""},
        {local.Url("/redirect"), 302, "Unsupported protocol", ""},
        {"file:///etc/passwd", 0, "Unsupported protocol", ""},
    };
    for (const Case& c : cases)
    {
        const auto request = WebRequest::Get(c.url, 0.5f);
        ASSERT_TRUE(host.StepUntil([&] { return request->IsDone(); })) << c.url;
        EXPECT_FALSE(request->Succeeded()) << c.url;
        EXPECT_EQ(request->StatusCode(), c.status) << c.url;
        EXPECT_EQ(request->Error(), c.error) << c.url;
        EXPECT_EQ(request->Text(), c.text) << c.url;
    }
}

TEST_F(WebRequestTest, PicturesDecodeWithinTheirLimits)
{
    picture = Png(3, 2);
    auto request = WebRequest::GetPicture(local.Url("/picture"));
    ASSERT_TRUE(host.StepUntil([&] { return request->IsDone(); }));
    ASSERT_TRUE(request->Succeeded()) << request->Error();
    ASSERT_NE(request->Picture(), nullptr);
    EXPECT_EQ(request->Picture()->Width(), 3);
    EXPECT_EQ(request->Picture()->Height(), 2);
    EXPECT_EQ(request->Picture()->Pixels()[0], 200);
    EXPECT_EQ(request->Picture()->Pixels()[1], 40);

    // 2049 is one past the allowed side. The first 60 bytes of a PNG still hold its 8-byte
    // signature and 25-byte header chunk, so the type and size checks pass and only decoding
    // fails.
    const std::pair<std::string, std::string> faults[] = {
        {Png(Web::kMaxPictureSide + 1, 1), "picture of 2049 x 1 pixels is larger than 2048 a side"},
        {"GIF89a not a png", "not a PNG or JPEG picture"},
        {Png(4, 4).substr(0, 60), "picture does not decode"},
    };
    for (const auto& [bytes, error] : faults)
    {
        picture = bytes;
        request = WebRequest::GetPicture(local.Url("/picture"));
        ASSERT_TRUE(host.StepUntil([&] { return request->IsDone(); }));
        EXPECT_FALSE(request->Succeeded());
        EXPECT_EQ(request->Picture(), nullptr);
        // Compares only the start of the message, leaving room for detail after it.
        EXPECT_EQ(request->Error().substr(0, error.size()), error);
    }
}

TEST_F(WebRequestTest, ARequestIsReleasedWithItsOwner)
{
    auto dropped = WebRequest::Get(local.Url("/slow"));
    EXPECT_EQ(Web::Backend().InFlight(), 1);
    // The handle alone keeps the transfer going: dropping it ends the transfer at once, with no
    // frame in between.
    dropped.reset();
    EXPECT_EQ(Web::Backend().InFlight(), 0);

    SceneObject& object = host.CurrentScene().CreateObject("fetcher");
    Fetcher& fetcher = object.AddComponent<Fetcher>();
    fetcher.url = local.Url("/slow");
    host.Step();
    fetcher.StartSequence(fetcher.Fetch());
    host.Step();
    EXPECT_EQ(Web::Backend().InFlight(), 1);
    // Here the request is held by the suspended sequence, so it is released once the object's
    // destruction has been carried out in the next step.
    Destroy(object);
    host.Step();
    EXPECT_EQ(Web::Backend().InFlight(), 0);
}

} // namespace
