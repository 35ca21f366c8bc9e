#pragma once
// The two controls of the options screens: a horizontal slider whose ball
// sets a value from 0 to 1, and a round check box. Both fade and slide with
// their screen and report to a listener with one operation.
//
// The slider reports a tap away from the ball twice (on the touch and on the
// release), a grab of the ball released without moving once (on the
// release), and a drag on every change; a listener tells the release from
// the rest by mDragging, which is false only for the release's report.

#include "source/interface/InterfaceControl.h"

namespace Nuzo {

class SliderListener {
public:
    virtual void SliderVal(int sliderId, double value) = 0;

protected:
    ~SliderListener() = default;
};

class CheckboxListener {
public:
    virtual void CheckboxChecked(int checkboxId, bool checked) = 0;

protected:
    ~CheckboxListener() = default;
};

class OptionsSlider : public InterfaceControl {
public:
    OptionsSlider(int id, SliderListener* listener);
    ~OptionsSlider() override;

    // Clamped to 0 to 1; no report.
    virtual void SetValue(double value);
    virtual bool HasTransparencies() { return true; }

    void Draw(Graphics* g) override;
    void TouchBegan(_Touch* touch) override;
    void TouchMoved(_Touch* touch) override;
    void TouchEnded(_Touch* touch) override;

    // Left edge of the ball for the current value; 0 when the slider is no
    // wider than its ball (its arithmetic needs a track to move along).
    int BallX() const;

    SliderListener* mListener;
    double mValue = 0.0;
    int mId;
    bool mDragging = false;
    int mGrabOffset = 0;

private:
    int BallWidth() const;
    void Report();
};

class OptionsCheckbox : public InterfaceControl {
public:
    OptionsCheckbox(int id, CheckboxListener* listener);
    ~OptionsCheckbox() override;

    void SetChecked(bool checked, bool notify);
    bool IsChecked() const { return mChecked; }

    void Draw(Graphics* g) override;
    void TouchBegan(_Touch* touch) override;
    void TouchMoved(_Touch*) override {}
    void TouchEnded(_Touch*) override {}

    int mId;
    CheckboxListener* mListener;
    bool mChecked = false;
};

} // namespace Nuzo
