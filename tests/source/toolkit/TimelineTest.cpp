/*
 * Checks Timeline, which animates members of its owner through keyed channels and calls the
 * owner's handlers at set ticks. UpdateF advances the fractional tick and applies the channels,
 * while Update advances the integer tick, fires the events that are due and applies the channels a
 * final time when the run ends. Events alone decide how long it runs. Channels and events are
 * added first, then Start is called, and then both updates once per tick.
 */
#include "source/toolkit/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Nuzo {
namespace {

// An owner as the alert box and the help screen are: it holds its timeline
// and the members the channels animate, and its handlers note their calls.
struct Animated {
    float mAlpha = -1.0f;
    int mOffset = -1;
    std::vector<std::string> mLog;
    // The timeline writes members and calls handlers through this pointer, so the owner must stay
    // at the same address while it is in use.
    Timeline<Animated> mTimeline{this};

    // The handlers log the tick they see, which shows that Update advances mTick before it fires
    // events.
    void First() { mLog.push_back("first@" + std::to_string(mTimeline.mTick)); }
    void Second() { mLog.push_back("second@" + std::to_string(mTimeline.mTick)); }
    void Finish() { mLog.push_back("finish@" + std::to_string(mTimeline.mTick)); }
    void StopHere() {
        mLog.push_back("stop@" + std::to_string(mTimeline.mTick));
        // Called from inside Update, so the timeline must cope with its state changing while it
        // fires events.
        mTimeline.Stop();
    }
    void ClearHere() {
        mLog.push_back("clear");
        mTimeline.Clear();
    }

    // The owners' per-tick call order.
    void Tick() {
        // UpdateF goes first so that the channels already hold the new tick's values when a
        // handler runs in Update.
        mTimeline.UpdateF(1.0f);
        mTimeline.Update();
    }
};

class TimelineTest : public ::testing::Test {
protected:
    // Alpha runs 0 to 1 over ticks 0 to 10, linearly.
    void FadeOverTenTicks() {
        const int alpha = timeline.AddChannel(&Animated::mAlpha);
        timeline.SetChannelKey(alpha, 0, 0.0f, false, true);
        timeline.SetChannelKey(alpha, 10, 1.0f, false, true);
    }

    Animated owner;
    // Refers into owner, so owner has to be declared before it.
    Timeline<Animated>& timeline = owner.mTimeline;
};

// Channel keys alone do not keep a timeline running. With no event left to wait for, Start finds
// it already at its end and the alpha is never written.
TEST_F(TimelineTest, WithoutEventsItNeverRuns) {
    FadeOverTenTicks();
    timeline.Start();
    EXPECT_FALSE(timeline.IsRunning());
    EXPECT_TRUE(timeline.AtEnd());
    owner.Tick();
    EXPECT_EQ(timeline.mTick, 0);
    EXPECT_EQ(timeline.mTickF, 0.0f);
    EXPECT_EQ(owner.mAlpha, -1.0f);
}

// Driven as the owners drive it, the channels are applied at every tick and
// once more at the final event's tick, which ends the timeline; keys after
// that tick are never reached.
TEST_F(TimelineTest, AppliesEachTickAndOnceMoreAtTheLastEvent) {
    FadeOverTenTicks();
    timeline.AddEvent(4, &Animated::Finish);
    timeline.Start();
    // Each call's apply, or -1 where a call applied nothing.
    std::vector<float> seen;
    // Putting -1 back after each call makes the next call's write visible, even if it wrote the
    // same value as before.
    auto record = [&] {
        seen.push_back(owner.mAlpha);
        owner.mAlpha = -1.0f;
    };
    for (int tick = 0; tick < 8; ++tick) {
        timeline.UpdateF(1.0f);
        record();
        timeline.Update();
        record();
    }
    // The entries alternate between UpdateF and Update. On the fourth tick both write 0.4, because
    // the event at 4 is the last one, and after that neither writes.
    const std::vector<float> expected = {0.1f, -1, 0.2f, -1, 0.3f, -1, 0.4f, 0.4f, -1, -1, -1, -1, -1, -1, -1, -1};
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_FLOAT_EQ(seen[i], expected[i]) << "call " << i;
    EXPECT_EQ(owner.mLog, std::vector<std::string>{"finish@4"});
    EXPECT_TRUE(timeline.AtEnd());
    EXPECT_FALSE(timeline.IsRunning());
    EXPECT_EQ(timeline.mTick, 4);
    // The last tick still counts the alpha key at 10, although the run ended at 4.
    EXPECT_EQ(timeline.LastTick(), 10);
}

// The final apply snaps the fractional tick to the integer one, so a
// timeline driven only by Update still ends on its last event's values.
TEST_F(TimelineTest, FinalApplyUsesTheIntegerTick) {
    FadeOverTenTicks();
    timeline.AddEvent(5, &Animated::Finish);
    timeline.Start();
    for (int tick = 1; tick <= 4; ++tick) {
        timeline.Update();
        EXPECT_EQ(owner.mAlpha, -1.0f) << "tick " << tick;
    }
    // The four Update calls left the fractional tick at 0, so this moves it to 0.25 and the alpha
    // to 0.025.
    timeline.UpdateF(0.25f);
    EXPECT_FLOAT_EQ(owner.mAlpha, 0.025f);
    // The fifth Update reaches the event at 5 and snaps the fractional tick from 0.25 to 5.
    timeline.Update();
    EXPECT_EQ(timeline.mTickF, 5.0f);
    EXPECT_FLOAT_EQ(owner.mAlpha, 0.5f);
}

TEST_F(TimelineTest, EventsFireInTickOrderAndOnlyOncePerTick) {
    timeline.AddEvent(3, &Animated::Second);
    timeline.AddEvent(1, &Animated::First);
    timeline.AddEvent(3, &Animated::Finish);  // a tick already taken: ignored
    timeline.AddEvent(6, &Animated::Finish);
    EXPECT_EQ(timeline.mEvents.size(), 3u);
    timeline.Start();
    for (int tick = 0; tick < 10; ++tick)
        owner.Tick();
    EXPECT_EQ(owner.mLog, (std::vector<std::string>{"first@1", "second@3", "finish@6"}));
}

TEST_F(TimelineTest, OverdueEventsFireTogetherInTickOrder) {
    timeline.AddEvent(0, &Animated::First);
    timeline.AddEvent(1, &Animated::Second);
    timeline.AddEvent(2, &Animated::Finish);
    timeline.Start();
    // Moves past the first two events without firing them. The next Update goes to tick 2, so all
    // three are due at once and each logs 2.
    timeline.mTick = 1;
    timeline.Update();
    EXPECT_EQ(owner.mLog, (std::vector<std::string>{"first@2", "second@2", "finish@2"}));
    EXPECT_TRUE(timeline.AtEnd());
}

TEST_F(TimelineTest, HandlerThatStopsEndsTheRunWithAFinalApply) {
    FadeOverTenTicks();
    timeline.AddEvent(2, &Animated::StopHere);
    timeline.AddEvent(8, &Animated::Finish);
    timeline.Start();
    for (int tick = 0; tick < 5; ++tick)
        owner.Tick();
    EXPECT_EQ(owner.mLog, std::vector<std::string>{"stop@2"});
    // The event at 8 is still waiting, so the timeline is stopped but not at its end.
    EXPECT_FALSE(timeline.AtEnd());
    EXPECT_FLOAT_EQ(owner.mAlpha, 0.2f);

    // Carries on from tick 2 without firing the stop event again. Six more ticks reach the event
    // at 8, where the alpha is 0.8.
    timeline.Resume();
    for (int tick = 0; tick < 10; ++tick)
        owner.Tick();
    EXPECT_EQ(owner.mLog, (std::vector<std::string>{"stop@2", "finish@8"}));
    EXPECT_FLOAT_EQ(owner.mAlpha, 0.8f);
}

// The handler empties the event list while Update is still working through it. Update must not go
// on to the old events afterwards, so the one at tick 2 never fires.
TEST_F(TimelineTest, HandlerMayClearItsOwnTimeline) {
    FadeOverTenTicks();
    timeline.AddEvent(1, &Animated::ClearHere);
    timeline.AddEvent(2, &Animated::Finish);
    timeline.Start();
    owner.Tick();
    owner.Tick();
    EXPECT_EQ(owner.mLog, std::vector<std::string>{"clear"});
    EXPECT_TRUE(timeline.mChannels.empty());
    EXPECT_TRUE(timeline.AtEnd());
}

// Clear also removes the events and resets both ticks, so a new Start has nothing to run until
// events are added again.
TEST_F(TimelineTest, ClearThenStartEndsAtOnce) {
    FadeOverTenTicks();
    timeline.AddEvent(5, &Animated::Finish);
    timeline.Start();
    owner.Tick();
    timeline.Clear();
    EXPECT_EQ(timeline.LastTick(), 0);
    EXPECT_EQ(timeline.mTick, 0);
    EXPECT_EQ(timeline.mTickF, 0.0f);
    EXPECT_FALSE(timeline.IsRunning());
    EXPECT_TRUE(timeline.AtEnd());
    timeline.Start();
    EXPECT_FALSE(timeline.IsRunning());
    EXPECT_TRUE(timeline.AtEnd());
}

TEST_F(TimelineTest, StopAndResumeKeepTheTicks) {
    FadeOverTenTicks();
    timeline.AddEvent(10, &Animated::Finish);
    timeline.Start();
    for (int tick = 0; tick < 3; ++tick)
        owner.Tick();
    timeline.Stop();
    // While stopped, neither update moves its tick, so after Resume the next tick is 4.
    owner.Tick();
    EXPECT_EQ(timeline.mTick, 3);
    EXPECT_FLOAT_EQ(timeline.mTickF, 3.0f);
    timeline.Resume();
    owner.Tick();
    EXPECT_EQ(timeline.mTick, 4);
    EXPECT_FLOAT_EQ(owner.mAlpha, 0.4f);
}

TEST_F(TimelineTest, ChannelsOfSeveralTypesApplyInTheOrderAdded) {
    const int alpha = timeline.AddChannel(&Animated::mAlpha);
    const int offset = timeline.AddChannel(&Animated::mOffset);
    // A second channel on the same member is allowed. It is applied later, so its 7 overwrites the
    // 0 written by the first.
    const int overriding = timeline.AddChannel(&Animated::mAlpha);
    EXPECT_EQ(alpha, 0);
    EXPECT_EQ(offset, 1);
    EXPECT_EQ(overriding, 2);
    timeline.SetChannelKey(alpha, 0, 0.0f, false, true);
    timeline.SetChannelKey(offset, 0, 100, false, true);
    timeline.SetChannelKey(offset, 4, 0, true, true);
    timeline.SetChannelKey(overriding, 0, 7.0f, false, true);
    timeline.AddEvent(4, &Animated::Finish);
    timeline.Start();
    owner.Tick();
    EXPECT_EQ(owner.mAlpha, 7.0f);
    // Coming to rest at tick 4: a quarter of the way gives 0.28125 of the move.
    EXPECT_EQ(owner.mOffset, 71);
}

TEST_F(TimelineTest, KeysOfAnotherTypeOrChannelAreIgnored) {
    const int alpha = timeline.AddChannel(&Animated::mAlpha);
    // A rejected key leaves no trace: neither this one nor the two with bad channel numbers moves
    // LastTick from 0.
    timeline.SetChannelKey(alpha, 30, 5, false, true);    // int on a float channel
    timeline.SetChannelKey(alpha + 1, 40, 1.0f, false, true);
    timeline.SetChannelKey(-1, 50, 1.0f, false, true);
    EXPECT_EQ(timeline.LastTick(), 0);
    timeline.SetChannelKey(alpha, 20, 5.0f, false, true);
    EXPECT_EQ(timeline.LastTick(), 20);
    // The interpolator is only reachable through the typed channel, and the cast also confirms
    // that the channel was created for float.
    auto* channel = dynamic_cast<Timeline<Animated>::TypedChannel<float>*>(timeline.mChannels[0]);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->mInterpolator.mKeys.size(), 1u);
}

TEST_F(TimelineTest, PointChannelsAnimateIntegerPoints) {
    struct Mover {
        TPoint<int> mPos;
        Timeline<Mover> mTimeline{this};
        // The handler does nothing, but the timeline needs an event in order to run. At tick 10 it
        // lies beyond the five ticks played.
        void Done() {}
    } mover;
    const int pos = mover.mTimeline.AddChannel(&Mover::mPos);
    mover.mTimeline.SetChannelKey(pos, 0, TPoint<int>(0, 0), false, true);
    mover.mTimeline.SetChannelKey(pos, 10, TPoint<int>(-30, 50), false, true);
    mover.mTimeline.AddEvent(10, &Mover::Done);
    mover.mTimeline.Start();
    for (int tick = 0; tick < 5; ++tick) {
        mover.mTimeline.UpdateF(1.0f);
        mover.mTimeline.Update();
    }
    // Halfway between the keys each coordinate is tweened on its own: -30 * 0.5 = -15 and 50 * 0.5
    // = 25.
    EXPECT_EQ(mover.mPos, TPoint<int>(-15, 25));
}

} // namespace
} // namespace Nuzo
