#pragma once

#include "Engine/Java/Java.h"
#include "Engine/Log.h"
#include "Scripts/zenro/com/q5170/sdk/ZenroJava.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

// The real JVM with the stand-in platform, reset for each test: answers at once (on the SDK's
// thread), no invitation arriving by itself, nothing left in the main-thread queue.
class StandinTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Engine::Java::Available());
        // What an earlier test left on its way (a notice on the activity's thread) lands first.
        Settle();
        Control("reset");
        Control("setDelayMillis", {0});
        Control("setInvitationDelayMillis", {-1});
        Control("setInviteeDelayMillis", {0});
        Settle();
        Engine::Log::SetEcho(false);
        Engine::Log::Clear();
    }

    static Engine::Java::Value Control(std::string_view method, std::vector<Engine::Java::Value> args = {})
    {
        static const Engine::Java::Class control = Engine::Java::FindClass("rail.standin.Control");
        return control.CallStatic(method, std::move(args));
    }

    // Delivers what Java sent until `done` holds; false after five seconds.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end)
        {
            Engine::Java::DeliverPending();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // Until the stand-in has sent every answer, delivering nothing.
    static void WaitForJava()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!Control("idle").AsBool() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(Control("idle").AsBool());
    }

    // Until the stand-in has sent every answer and each has been delivered.
    static void Settle()
    {
        ASSERT_TRUE(PumpUntil([] { return Control("idle").AsBool(); }));
        Engine::Java::DeliverPending();
    }

    static std::vector<std::string> Calls()
    {
        return com::q5170::sdk::JavaStringList(Control("callTexts").AsObject());
    }

    static std::vector<std::string> LogLines()
    {
        std::vector<std::string> lines;
        for (const Engine::LogLine& line : Engine::Log::Lines())
            lines.push_back(line.text);
        return lines;
    }
};
