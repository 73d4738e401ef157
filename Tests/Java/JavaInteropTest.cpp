#include "Engine/FrameServices.h"
#include "Tests/Java/StandinFixture.h"

#include <atomic>
#include <gmock/gmock.h>
#include <stdexcept>
#include <thread>

using namespace Engine::Java;

namespace
{
// java.lang.Runnable in C++: counts its runs and where they ran.
struct Runnable : Interface
{
    explicit Runnable(std::atomic<bool>* gone = nullptr) : Interface("java.lang.Runnable"), gone(gone) {}
    ~Runnable() override
    {
        if (gone) *gone = true;
    }
    void OnJavaCall(const std::string& method, const std::vector<Value>&) override
    {
        if (method == "run") threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::thread::id> threads;
    std::atomic<bool>* gone;
};

void CollectGarbage()
{
    CallStatic("java.lang.System", "gc");
}
} // namespace

using JavaInterop = StandinTest;

TEST_F(JavaInterop, StringsKeepChineseAndCharactersPastTheBmp)
{
    for (const std::string text : {"矿工小明", "Zoë 🚂", "一起来开黑吧🌟", ""})
    {
        const Object builder = New("java.lang.StringBuilder", {text});
        EXPECT_EQ(builder.Call("toString").AsString(), text);
        EXPECT_EQ(builder.ToString(), text);
    }
    // Java sees one code point where the emoji is, not modified UTF-8's two broken halves.
    const Object train = New("java.lang.StringBuilder", {"矿🚂"});
    EXPECT_EQ(train.Call("length").AsInt(), 3);
    EXPECT_EQ(train.Call("codePointAt", {1}).AsInt(), 0x1F682);
}

TEST_F(JavaInterop, ValuesCrossBothWays)
{
    EXPECT_EQ(CallStatic("java.lang.Math", "max", {3, 9}).AsInt(), 9);
    EXPECT_EQ(CallStatic("java.lang.Long", "valueOf", {std::int64_t{1} << 40}).AsLong(), std::int64_t{1} << 40);
    EXPECT_TRUE(CallStatic("java.lang.Boolean", "logicalXor", {true, false}).AsBool());
    EXPECT_DOUBLE_EQ(CallStatic("java.lang.Math", "abs", {-2.5}).AsDouble(), 2.5);
    EXPECT_EQ(CallStatic("java.util.Objects", "toString", {nullptr}).AsString(), "null");
    const Object list = New("java.util.ArrayList");
    list.Call("add", {"a"});
    // An instance method reached through a JDK class that is not public itself.
    const Object view = CallStatic("java.util.Collections", "unmodifiableList", {list}).AsObject();
    EXPECT_EQ(view.Call("size").AsInt(), 1);
    EXPECT_EQ(view.Call("get", {0}).AsString(), "a");
    // Of the overloads that fit, the one Java would pick: remove(int) for an int, not remove(Object).
    list.Call("add", {"b"});
    EXPECT_EQ(list.Call("remove", {0}).AsString(), "a");
    EXPECT_EQ(list.Call("size").AsInt(), 1);
    EXPECT_EQ(New("java.lang.StringBuilder", {"矿"}).Call("append", {"工"}).AsObject().ToString(), "矿工");
    EXPECT_TRUE(list.IsSameObject(list));
    EXPECT_FALSE(list.IsSameObject(view));
    EXPECT_EQ(FindClass("android.widget.Toast").GetStatic("LENGTH_SHORT").AsInt(), 0);
    // Read as text, any value gives what String.valueOf gives in Java.
    EXPECT_EQ(Value(30524).AsText(), "30524");
    EXPECT_EQ(Value(std::int64_t{-1} << 40).AsText(), "-1099511627776");
    EXPECT_EQ(Value(1e7).AsText(), "1.0E7");
    EXPECT_EQ(Value(false).AsText(), "false");
    EXPECT_EQ(Value(New("java.lang.StringBuilder", {"矿"})).AsText(), "矿");
    EXPECT_EQ(Value().AsText(), "");
}

TEST_F(JavaInterop, AThreadStartedInCppFindsTheAppsAndTheSdksClassesThroughTheLoaderThatLoadedTheGame)
{
    // On a phone (and under the Java host) that is the app's own loader, which JNI's FindClass on a
    // thread the VM did not start never sees: it would find no class, or the system's copy.
    const Object loader = HostActivity().Call("getClass").AsObject().Call("getClassLoader").AsObject();
    std::vector<std::string> faults;
    std::thread([&] {
        for (const char* name :
             {"rail.engine.Invoke", "rail.zenro.Notice", "rail.standin.Control", "com.q5170.sdk.im.ZenroIM", "android.widget.Toast"})
        {
            try
            {
                if (!FindClass(name).GetObject().Call("getClassLoader").AsObject().IsSameObject(loader))
                    faults.push_back(std::string(name) + " came through another loader");
            }
            catch (const JavaError& error)
            {
                faults.push_back(std::string(name) + ": " + error.what());
            }
        }
    }).join();
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(JavaInterop, TheHostActivityIsTheOneThatLoadedTheGameElseOneMadeForTheRun)
{
    // Under the Java host (java_hosted) the activity that loaded this library handed itself over.
    const bool hosted = !CallStatic("java.lang.System", "getProperty", {"rail.host.library"}).IsNull();
    const std::string activity = HostActivity().Call("getClass").AsObject().Call("getName").AsString();
    EXPECT_EQ(activity, hosted ? "rail.host.GameActivity" : "android.app.Activity");
    EXPECT_TRUE(HostActivity().IsSameObject(HostActivity()));
}

TEST_F(JavaInterop, AJavaExceptionBecomesAnErrorAndLeavesNothingPending)
{
    struct Case
    {
        std::function<void()> call;
        std::string error;
    };
    const Case cases[] = {
        {[] { CallStatic("java.lang.Integer", "parseInt", {"九"}); }, "java.lang.NumberFormatException"},
        {[] { CallStatic("java.lang.Integer", "noSuchMethod"); }, "java.lang.NoSuchMethodException"},
        {[] { CallStatic("java.lang.Math", "max", {"3", 9}); }, "java.lang.NoSuchMethodException"},
        {[] { FindClass("com.q5170.sdk.NoSuchClass"); }, "java.lang.ClassNotFoundException"},
        {[] { Object().Call("size"); }, "java.lang.NullPointerException"},
        {[] { New("java.util.ArrayList", {-1}); }, "java.lang.IllegalArgumentException"},
    };
    for (const Case& c : cases)
    {
        Engine::Log::Clear();
        try
        {
            c.call();
            ADD_FAILURE() << "no error for " << c.error;
        }
        catch (const JavaError& error)
        {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        // The next call works: the exception was cleared.
        EXPECT_EQ(CallStatic("java.lang.Math", "max", {1, 2}).AsInt(), 2);
    }
    EXPECT_TRUE(Engine::Log::Contains("java.lang.IllegalArgumentException"));
    // A value of the wrong kind is an error too, not a crash.
    EXPECT_THROW(CallStatic("java.lang.Math", "max", {1, 2}).AsString(), JavaError);
}

TEST_F(JavaInterop, ProxyCallsFromJavaThreadsArriveOnTheMainThreadAtTheNextFrame)
{
    auto runnable = std::make_shared<Runnable>();
    const Object proxy = Implement(runnable);
    Control("answerOnNewThread", {true});
    for (int i = 0; i < 3; ++i)
        Control("runOnSdkThread", {proxy});
    WaitForJava();
    EXPECT_TRUE(runnable->threads.empty()) << "delivered before a frame";
    EXPECT_NE(Control("lastAnswerThread").AsString().find("zenro-sdk-"), std::string::npos);

    // A frame of the engine delivers them.
    Engine::FrameServices::Run({1.0f / 60, 1.0f / 60});
    ASSERT_EQ(runnable->threads.size(), 3u);
    for (const std::thread::id& id : runnable->threads)
        EXPECT_EQ(id, std::this_thread::get_id());

    // Object's own methods are answered in Java, with values of the right types.
    EXPECT_NE(proxy.ToString().find("Runnable"), std::string::npos);
    EXPECT_TRUE(proxy.Call("equals", {proxy}).AsBool());
    EXPECT_FALSE(proxy.Call("equals", {Object()}).AsBool());
    EXPECT_EQ(proxy.Call("hashCode").AsInt(), proxy.Call("hashCode").AsInt());
}

TEST_F(JavaInterop, AHandlerThatThrowsLeavesTheRestOfTheFramesCallsDelivered)
{
    // Each throws something else on its first call; the last only counts.
    struct Faulty : Interface
    {
        explicit Faulty(int kind) : Interface("java.lang.Runnable"), kind(kind) {}
        void OnJavaCall(const std::string&, const std::vector<Value>&) override
        {
            ++runs;
            if (kind == 0) throw JavaError("java.lang.IllegalStateException: from a handler");
            if (kind == 1) throw std::out_of_range("vector::at");
            if (kind == 2) throw 42;
        }
        void OnJavaError(const JavaError& error) override { errors.push_back(error.what()); }
        int kind;
        int runs = 0;
        std::vector<std::string> errors;
    };
    std::vector<std::shared_ptr<Faulty>> handlers;
    for (int kind = 0; kind < 4; ++kind)
    {
        handlers.push_back(std::make_shared<Faulty>(kind));
        Control("runOnSdkThread", {Implement(handlers.back())});
    }
    WaitForJava();
    EXPECT_EQ(DeliverPending(), 4);
    for (const auto& handler : handlers)
        EXPECT_EQ(handler->runs, 1) << "kind " << handler->kind;
    EXPECT_THAT(handlers[0]->errors, testing::ElementsAre("java.lang.IllegalStateException: from a handler"));
    EXPECT_TRUE(Engine::Log::Contains("vector::at"));
    EXPECT_TRUE(Engine::Log::Contains("unknown exception"));
}

TEST_F(JavaInterop, HandlesAreReleasedWithTheirOwners)
{
    // A Java object held from C++ is freed once the last copy goes.
    Object weak;
    {
        const Object held = New("java.lang.Object");
        weak = New("java.lang.ref.WeakReference", {held});
        const Object copy = held;
        CollectGarbage();
        EXPECT_FALSE(weak.Call("get").IsNull());
    }
    EXPECT_TRUE(PumpUntil([&] {
        CollectGarbage();
        return weak.Call("get").IsNull();
    }));

    // A C++ implementation lives while Java holds its proxy, and goes on the main thread after.
    std::atomic<bool> gone = false;
    {
        Object proxy = Implement(std::make_shared<Runnable>(&gone));
        CollectGarbage();
        Engine::Java::DeliverPending();
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(PumpUntil([&] {
        CollectGarbage();
        return gone.load();
    }));
}

TEST_F(JavaInterop, ErrorsForAnInterfaceArriveAtTheNextFrame)
{
    struct Failing : Interface
    {
        Failing() : Interface("java.lang.Runnable") {}
        void OnJavaCall(const std::string&, const std::vector<Value>&) override {}
        void OnJavaError(const JavaError& error) override { errors.push_back(error.what()); }
        std::vector<std::string> errors;
    };
    auto failing = std::make_shared<Failing>();
    PostError(failing, JavaError("java.lang.IllegalStateException: boom"));
    EXPECT_TRUE(failing->errors.empty());
    DeliverPending();
    EXPECT_EQ(failing->errors, std::vector<std::string>{"java.lang.IllegalStateException: boom"});
}
