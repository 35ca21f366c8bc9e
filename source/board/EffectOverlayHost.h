#pragma once
// What the effect overlay asks of the application: the current board and
// the screen that carries it (whose transaction the portal holds open), the
// text image all overlays share, and sounds.

namespace Nuzo {

class Board;
class InterfaceWidget;
class MemoryImage;

class EffectOverlayHost {
public:
    virtual ~EffectOverlayHost() = default;
    // Null between games.
    virtual Board* CurrentBoard() = 0;
    virtual InterfaceWidget* CurrentBoardScreen() = 0;
    // The application's slot for the shared big-text image; the first
    // overlay fills it and the application frees it.
    virtual MemoryImage*& SharedTextImage() = 0;
    virtual void PlaySample(int soundId) = 0;
    // True while the application holds every animation still.
    virtual bool FocusPaused() const { return false; }
};

} // namespace Nuzo
