#pragma once
// The main menu's big button for the one-minute online mode. It listens to
// the online service: when the player's leaderboard entry has a picture, the
// button shows it in a badge on the big button's pill and ring (the label
// moves right to make room, and where the badge would still cover it, into
// the wider part of the pill beside the badge); without one it shows the
// mode's own pill and ring. Registered with the service from construction
// to destruction.

#include "source/interface/PodSizedButtons.h"
#include "source/online/FacebookListener.h"

#include <string>

namespace Nuzo {

class ZorORAre;

class PodTurboButton : public PodBigButton, public FacebookListener {
public:
    static constexpr int kPictureSize = 34;

    PodTurboButton(int id, int cel, const std::wstring& label, ButtonListener* listener, ZorORAre* app);
    ~PodTurboButton() override;

    void ComputeDrawFrames() override;
    void DrawPill(Graphics* g) override;
    void DrawRing(Graphics* g) override;

    void facebookConnected(bool connected) override;
    void facebookLeaderboardUpdate(int index) override;

    ZorORAre* mApp;
    Image* mBadge = nullptr;
    Image* mPicture = nullptr;
    TPoint<int> mBadgePos;
    TPoint<int> mBadgeSize;
    TPoint<int> mPicturePos;
    TPoint<int> mPictureSize{kPictureSize, kPictureSize};

private:
    // The player's picture and the badge that frames it, from the service.
    void TakePlayerPicture();
    // The label beside the badge, not under it.
    void KeepLabelClearOfBadge();
};

} // namespace Nuzo
