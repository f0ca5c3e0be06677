#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    void OnValue(int v) { log->push_back(id * 100 + v); }
};

}  // namespace

TEST(EventTest, DeliversInSubscriptionOrderAndNothingWithoutSubscribers) {
    engine::Event<int> e;
    e.Raise(1);
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Raise(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205}));
}

TEST(EventTest, UnsubscribeRemovesOnlyTheLastMatchingSubscription) {
    engine::Event<int> e;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnValue);
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Raise(0);
    EXPECT_EQ(log, (std::vector<int>{100, 200}));
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Unsubscribe(&a, &Listener::OnValue);  // nothing left to remove: harmless
    log.clear();
    e.Raise(0);
    EXPECT_EQ(log, (std::vector<int>{200}));
}

TEST(EventTest, ARaiseWorksOnASnapshotSoHandlersMayChangeTheListAndRaiseAgain) {
    engine::Event<> e;
    std::vector<std::string> log;
    int depth = 0;
    uint64_t second = 0;
    e.Subscribe([&] {
        log.push_back("first");
        e.Unsubscribe(second);                       // still hears this raise
        e.Subscribe([&] { log.push_back("late"); });  // hears only later raises
        if (depth++ == 0) e.Raise();                  // nested raise
    });
    second = e.Subscribe([&] { log.push_back("second"); });
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late", "second"}));
}
