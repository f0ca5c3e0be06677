/*
 * Checks the order in which an event calls its subscribers and how long a subscription lasts.
 * Subscribe() returns a connection that owns the subscription: destroying, reassigning or
 * disconnecting it ends the delivery, so the tests keep each one in a variable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    // The entry encodes who heard what: listener 2 hearing 5 logs 205.
    void OnValue(int v) { log->push_back(id * 100 + v); }
};

}  // namespace

TEST(EventTest, DeliversInSubscriptionOrderAndNothingWithoutSubscribers) {
    engine::Event<int> e;
    e.Raise(1);
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    auto first = e.Subscribe(&a, &Listener::OnValue);
    auto second = e.Subscribe(&b, &Listener::OnValue);
    e.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205}));
}

TEST(EventTest, AConnectionEndsOnlyItsOwnSubscriptionWhenItEnds) {
    engine::Event<int> e;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    auto early = e.Subscribe(&a, &Listener::OnValue);
    auto other = e.Subscribe(&b, &Listener::OnValue);
    {
        // The same listener is now subscribed twice and is called twice by the raise, until this
        // connection leaves its scope.
        auto scoped = e.Subscribe(&a, &Listener::OnValue);
        e.Raise(0);
    }
    EXPECT_EQ(log, (std::vector<int>{100, 200, 100}));
    early.Disconnect();
    early.Disconnect();  // already ended: harmless
    EXPECT_FALSE(early.connected());
    log.clear();
    e.Raise(0);
    EXPECT_EQ(log, (std::vector<int>{200}));

    engine::Connection moved = std::move(other);
    EXPECT_FALSE(other.connected());
    moved = {};  // reassigning ends the old subscription
    EXPECT_EQ(0u, e.SubscriberCount());
}

TEST(EventTest, AConnectionMayOutliveItsEvent) {
    engine::Connection survivor;
    {
        engine::Event<> e;
        survivor = e.Subscribe([] {});
    }
    // The event is already destroyed, so the connection has to notice that and do nothing.
    survivor.Disconnect();
    EXPECT_FALSE(survivor.connected());
}

TEST(EventTest, ARaiseWorksOnASnapshotSoHandlersMayChangeTheListAndRaiseAgain) {
    engine::Event<> e;
    std::vector<std::string> log;
    int depth = 0;
    // Declared ahead of the first handler, which captures it by reference and uses it only once a
    // raise runs.
    engine::Connection second;
    std::vector<engine::Connection> late;
    auto first = e.Subscribe([&] {
        log.push_back("first");
        second.Disconnect();                                      // still hears this raise
        late.push_back(e.Subscribe([&] { log.push_back("late"); }));  // hears only later raises
        if (depth++ == 0) e.Raise();                               // nested raise
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Raise();
    // The outer raise holds first and second. Its first handler removes second, adds a late
    // handler and raises again; that inner raise logs "first" and "late". The outer one then goes
    // on to second, which its snapshot still contains.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late", "second"}));
}
