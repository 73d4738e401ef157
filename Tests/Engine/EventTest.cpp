/*
 * Checks the order in which an Event calls its handlers, how they are removed, and what happens
 * when a handler changes the list in the middle of a raise. Handlers report by appending their
 * name and the raised value to one shared list, so a test reads both who ran and in what order.
 * The fixture empties that list before each test, and tests clear it again between raises they
 * want to judge apart.
 */
#include "Engine/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{
// Shared by listeners, the free function and lambdas alike, which is why it lives outside the
// fixture.
std::vector<std::string> calls;

struct Listener
{
    std::string name;
    Event<int>* event = nullptr;
    Listener* victim = nullptr;

    void OnValue(int v) { calls.push_back(name + std::to_string(v)); }
    void Other(int) { calls.push_back(name + "other"); }
    void RemoveSelf(int v)
    {
        OnValue(v);
        event->Remove(this, &Listener::RemoveSelf);
    }
    // Reports first and removes second, so the journal shows that the remover itself ran.
    void RemoveVictim(int v)
    {
        OnValue(v);
        event->Remove(victim, &Listener::OnValue);
    }
    void AddLate(int v)
    {
        OnValue(v);
        event->Add(victim, &Listener::OnValue);
    }
};

void FreeHandler(int v)
{
    calls.push_back("free" + std::to_string(v));
}

struct EventTest : ::testing::Test
{
    void SetUp() override { calls.clear(); }
    Event<int> event;
    Listener a{"a", &event}, b{"b", &event}, c{"c", &event};
};
} // namespace

TEST_F(EventTest, RaisingWithNobodyListeningDoesNothing)
{
    event.Invoke(1);
    Event<> plain;
    plain.Invoke();
    EXPECT_TRUE(event.Empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, RemovalIsByObjectAndMethodOrFunctionOrOwner)
{
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::Other);
    event.Add(&b, &Listener::OnValue);
    event.Add(&FreeHandler);
    // A lambda has no method to name, so the object given with it is the owner by which RemoveAll
    // finds it.
    event.Add(&c, [](int v) { calls.push_back("lambda" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("a1", "aother", "b1", "free1", "lambda1"));

    calls.clear();
    event.Remove(&a, &Listener::OnValue);
    event.Remove(&FreeHandler);
    event.RemoveAll(&c);
    event.Remove(&c, &Listener::OnValue); // never added: nothing happens
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("aother", "b2"));
}

TEST_F(EventTest, DuplicatesRunTwiceAndAreRemovedOneAtATime)
{
    event.Add(&a, &Listener::OnValue);
    event.Add(&a, &Listener::OnValue);
    event.Invoke(1);
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(2);
    event.Remove(&a, &Listener::OnValue);
    event.Invoke(3);
    EXPECT_THAT(calls, ElementsAre("a1", "a1", "a2"));
}

TEST_F(EventTest, HandlersMayChangeTheListWhileItIsRaised)
{
    a.victim = &c;
    event.Add(&b, &Listener::RemoveSelf);
    event.Add(&a, &Listener::RemoveVictim);
    event.Add(&c, &Listener::OnValue);
    // b removes itself, yet a behind it is not skipped; a then removes c, which has not run yet.
    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("b1", "a1")) << "c was removed before its turn";

    calls.clear();
    Event<int> growing;
    Listener d{"d", &growing, &b};
    growing.Add(&d, &Listener::AddLate);
    growing.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("d1")) << "an added handler waits for the next raise";
    calls.clear();
    growing.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("d2", "b2"));
    // The first raise left d and b in the list; during the second d added b once more, which makes
    // three.
    EXPECT_EQ(growing.Count(), 3);
}
