#pragma once
// What the classic board asks of the application, answered by the
// application's own parts: sounds, interface states, settings and music
// through ZorORAre, hints and the record of games through the player profile.
// The board's tip alerts answer here and are passed on to the current board.

#include "NuzoAppFramework/widgets/DialogListener.h"
#include "source/board/BoardServices.h"

namespace Nuzo {

class ZorORAre;

class ZorORAreBoardServices : public BoardServices, public DialogListener {
public:
    explicit ZorORAreBoardServices(ZorORAre& app) : mApp(app) {}

    int GameMode() const override;
    // The application's tuning members, read afresh: they are set by its
    // start-up hook, after this object is made.
    const ClassicTuning& Tuning() const override;
    void PlaySample(int soundId) override;
    void PlaySample(int soundId, int pan) override;
    void DoStrechyText(const std::wstring& text, int size, const Color& color, Font* font) override;
    bool WantsHint(int bit) const override;
    void DisableHint(int bit) override;
    // The tip alerts (ZorORAreTipAlerts.cpp).
    void PresentTipAlert(int dialogId, const std::wstring& body, int buttonId,
                         const std::wstring& buttonLabel) override;
    void PresentHeadedTipAlert(int dialogId, const std::wstring& heading, const std::wstring& body, int buttonId,
                               const std::wstring& buttonLabel) override;
    void DialogButtonPress(int dialogId, int buttonId) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;
    void GotoInterfaceState(int state) override;
    void AddGameLeftBeforeFirstMove() override;
    int BestLevel(int mode) const override;
    void SetBestLevel(int mode, int levelIndex) override;
    int GetInteger(const std::string& key) const override;
    void PlayMusic(int track, int offset) override;
    int GemCelCount(int color) const override;
    int GetStat(int index) const override;
    void SetStat(int index, int value) override;
    int GetScorePos(int mode, int score) const override;
    void EnterScore(const std::wstring& name, int mode, int score, int level) override;
    std::wstring LastEnteredName() const override;
    std::string DocumentsDir() const override;
    void SetLastHighScorePos(int place) override;
    void DoGameOver(bool newHighScore) override;
    bool FocusPaused() const override;

    // The drawing side (ZorORAreBoardDrawServices.cpp).
    SharedImageRef GetBackgroundImage() override;
    bool HasBackgroundImages() override;
    void SetBackgroundImages(const SharedImageRef& landscape, const SharedImageRef& portrait) override;
    Image* GetBombifiedStillStrip() override;
    WorkerThread* GetWorkerThread() override;
    std::string BackdropName(int index) const override;
    SharedImageRef GetSharedImage(const std::string& path) override;
    int HSLToRGB(int hue, int saturation, int lightness) const override;
    int DialogCount() const override;
    void StopOverlayTexts() override;
    bool DoPortal(bool grabBackground) override;
    void LockOrientation(bool locked) override;
    void ListenToCoinStore(CoinStoreListener* listener, bool listen) override;
    void PresentNoticeSheet(int dialogId, DialogListener* listener, const std::wstring& text) override;

private:
    // Takes the open tip alert, if any, off the screen at once; its answer
    // is dropped.
    void TakeDownTipAlert();

    ZorORAre& mApp;
    mutable ClassicTuning mTuning;
};

} // namespace Nuzo
