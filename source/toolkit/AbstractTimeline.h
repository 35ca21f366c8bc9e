#pragma once
// The ticks and running state of a timeline. A timeline counts integer ticks
// for its events (Update) and a fractional tick at which its channels are
// applied (UpdateF); its owner calls both once per update tick. It runs only
// while it has events left to fire: the last event ends it, and the channels
// are then applied one final time at that event's tick.

namespace Nuzo {

class AbstractTimeline {
public:
    virtual ~AbstractTimeline() = default;

    virtual void Start();
    virtual void Stop();
    virtual void Resume();
    virtual void Clear();
    virtual int LastTick();
    virtual bool IsRunning();
    virtual bool AtEnd() = 0;
    virtual void FireEvents() = 0;
    virtual void Apply() = 0;

    // One integer tick: fires the events that are due, and applies the
    // channels at the integer tick when that ends the timeline.
    void Update();
    // Advances the fractional tick by dt and applies the channels.
    void UpdateF(float dt);

    int mLastTick = 0;  // the largest key tick given to the channels since the last clear
    int mTick = 0;
    float mTickF = 0.0f;
    int mRunning = 0;
};

} // namespace Nuzo
