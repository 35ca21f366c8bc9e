#pragma once
// A timeline on one target object: member-data channels write keyed, eased
// values into members of the target at the fractional tick, and events call
// member functions of the target when the integer tick reaches them, at most
// one event per tick. The owner fills it (usually right after Clear), starts
// it and drives it once per update tick; see AbstractTimeline.

#include "source/toolkit/AbstractTimeline.h"
#include "source/toolkit/KeyInterpolator.h"

#include <cstddef>
#include <set>
#include <vector>

namespace Nuzo {

template <typename T>
class Timeline : public AbstractTimeline {
public:
    struct Event {
        int mTick;
        void (T::*mHandler)();
    };
    struct EventLess {
        bool operator()(const Event& a, const Event& b) const { return a.mTick < b.mTick; }
    };

    class Channel {
    public:
        virtual ~Channel() = default;
        virtual void Apply(T* target, float tick) = 0;
    };

    template <typename V>
    class TypedChannel : public Channel {
    public:
        KeyInterpolator<V> mInterpolator;
    };

    template <typename V>
    class MemberDataChannel : public TypedChannel<V> {
    public:
        explicit MemberDataChannel(V T::*member) : mMember(member) {}
        void Apply(T* target, float tick) override {
            target->*mMember = this->mInterpolator(tick);
        }
        V T::*mMember;
    };

    explicit Timeline(T* target) : mTarget(target), mNextEvent(mEvents.end()) {}
    ~Timeline() override { DeleteChannels(); }
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // A channel that writes into the member; returns its index.
    template <typename V>
    int AddChannel(V T::*member) {
        mChannels.push_back(new MemberDataChannel<V>(member));
        return static_cast<int>(mChannels.size()) - 1;
    }

    // Sets a key on the channel (add or replace). A channel index that does
    // not exist or a value type other than the channel's is ignored.
    template <typename V>
    void SetChannelKey(int channel, int tick, const V& value, bool ease, bool interpolate) {
        if (channel < 0 || static_cast<std::size_t>(channel) >= mChannels.size())
            return;
        auto* typed = dynamic_cast<TypedChannel<V>*>(mChannels[static_cast<std::size_t>(channel)]);
        if (typed == nullptr)
            return;
        typed->mInterpolator.SetKey(tick, value, ease, interpolate);
        if (tick > mLastTick)
            mLastTick = tick;
    }

    // Inserts the event; an event already at that tick stays as it is.
    void AddEvent(int tick, void (T::*handler)()) { mEvents.insert(Event{tick, handler}); }

    void Start() override {
        AbstractTimeline::Start();
        mNextEvent = mEvents.begin();
    }

    void Clear() override {
        AbstractTimeline::Clear();
        mEvents.clear();
        // Never left pointing into the emptied set; Start sets it again.
        mNextEvent = mEvents.end();
        DeleteChannels();
    }

    bool IsRunning() override { return mRunning == 1 && mNextEvent != mEvents.end(); }
    bool AtEnd() override { return mNextEvent == mEvents.end(); }

    void FireEvents() override {
        while (mNextEvent != mEvents.end() && mTick >= mNextEvent->mTick) {
            (mTarget->*(mNextEvent->mHandler))();
            // The handler may have cleared the timeline, which ends the walk.
            if (mNextEvent == mEvents.end())
                break;
            ++mNextEvent;
        }
    }

    void Apply() override {
        for (Channel* channel : mChannels)
            channel->Apply(mTarget, mTickF);
    }

    static void deleteChannel(Channel* channel) { delete channel; }

    T* mTarget;
    std::set<Event, EventLess> mEvents;
    typename std::set<Event, EventLess>::iterator mNextEvent;
    // Raw: every channel is freed through deleteChannel, the timeline's
    // published release call (DeleteChannels), never elsewhere.
    std::vector<Channel*> mChannels;

private:
    void DeleteChannels() {
        for (Channel* channel : mChannels)
            deleteChannel(channel);
        mChannels.clear();
    }
};

} // namespace Nuzo
