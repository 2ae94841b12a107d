/*
 * Checks who a dispatch reaches when the target list changes while it runs. Targets append their
 * names to one shared vector and may run a hook that adds or removes others, so the vector's order
 * shows who was called.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "rooms/client/CallbackTargets.h"

namespace kestrel::rooms {
namespace {

using ::testing::ElementsAre;

struct Target : RoomCallbacks {
    Target(std::string name, std::vector<std::string>* heard) : name(std::move(name)), heard(heard) {}
    std::string name;
    std::vector<std::string>* heard;
    std::function<void()> onJoined;
    void OnJoinedRoom() override {
        heard->push_back(name);
        if (onJoined) onJoined();
    }
};

TEST(CallbackTargets, ATargetRemovedOrAddedInsideADispatchIsSkippedThere) {
    std::vector<std::string> heard;
    CallbackTargets targets;
    Target a("a", &heard), b("b", &heard), c("c", &heard), late("late", &heard);
    a.onJoined = [&] {
        targets.Remove(b);  // a scene load destroys b
        targets.Add(late);
    };
    targets.Add(a);
    targets.Add(b);
    // A second Add of b. The single Remove in a's hook must still leave no registration behind, or
    // b would turn up in the second dispatch.
    targets.Add(b);
    targets.Add(c);
    targets.Dispatch([](RoomCallbacks& t) { t.OnJoinedRoom(); });
    EXPECT_THAT(heard, ElementsAre("a", "c"));
    heard.clear();
    a.onJoined = {};
    targets.Dispatch([](RoomCallbacks& t) { t.OnJoinedRoom(); });
    EXPECT_THAT(heard, ElementsAre("a", "c", "late"));
}

TEST(CallbackTargets, ATargetRemovingItselfAndAnotherAtItsAddressAreNotConfused) {
    std::vector<std::string> heard;
    CallbackTargets targets;
    Target a("a", &heard), b("b", &heard);
    a.onJoined = [&] {
        targets.Remove(b);
        targets.Add(b);  // re-added: a new registration, not part of this dispatch
    };
    targets.Add(a);
    targets.Add(b);
    targets.Dispatch([](RoomCallbacks& t) { t.OnJoinedRoom(); });
    // b is registered again by now, at the same address. A dispatch that compared addresses alone
    // would call it here.
    EXPECT_THAT(heard, ElementsAre("a"));
}

}  // namespace
}  // namespace kestrel::rooms
