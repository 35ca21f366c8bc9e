#pragma once
// The framework's application object. Exactly one exists per process (the
// game's ZorORAre derives from it); the platform shell reaches it through the
// NuzoAppBridge_ entry points and everything else through gNuzoAppBase.
//
// It owns the widget tree's root, the resource manager, the sound manager, the
// music interface, the content-update driver, the settings and property maps
// and the framework dialogs. It drives start-up (Init, Start, the loading
// thread), turns irregular display ticks into fixed 10 ms update steps
// (Process, UpdateFrames) and shuts the framework down.
//
// Sections, each in its own source file:
//   NuzoAppBase.cpp   construction, Init/Start, loading thread, update loop,
//                     shutdown, destruction, files
//   AppSettings.cpp   preference store, properties, volumes, audio session
//   AppInput.cpp      touches, orientation, keyboard frames
//   AppDialogs.cpp    framework dialogs and modal bookkeeping
//   AppImages.cpp     images by path, shared images

#include "NuzoAppFramework/app/AppClock.h"
#include "NuzoAppFramework/app/LoadingPace.h"
#include "NuzoAppFramework/audio/AudioSetup.h"
#include "NuzoAppFramework/core/CritSect.h"
#include "NuzoAppFramework/geometry/Rect.h"
#include "NuzoAppFramework/graphics/Image.h"
#include "NuzoAppFramework/images/ImageDecodePool.h"
#include "NuzoAppFramework/images/SharedImageMap.h"
#include "NuzoAppFramework/resources/ResourceHost.h"
#include "NuzoAppFramework/shell/EditManager.h"
#include "NuzoAppFramework/shell/PhotoPickerManager.h"
#include "NuzoAppFramework/text/PropertyMaps.h"
#include "NuzoAppFramework/widgets/ButtonListener.h"
#include "NuzoAppFramework/widgets/DialogListener.h"
#include "NuzoAppFramework/widgets/Touch.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace DynamicContent {
class ContentUpdateDriver;
}

namespace Nuzo {

class Buffer;
class Dialog;
class MemoryImage;
class MusicInterface;
class PreferenceStore;
class ResourceManager;
class SoundManager;
class Widget;
class WidgetManager;
struct ThreadContext;

// Besides the widgets' listeners it is the host the resource manager loads
// for, the placement the text field is put over, and the listener of the
// photo picker: interfaces of the lower parts, which it registers with them.
class NuzoAppBase : public ButtonListener,
                    public DialogListener,
                    public ResourceHost,
                    public ScreenPlacement,
                    public PhotoPickerListener {
public:
    NuzoAppBase();
    virtual ~NuzoAppBase();
    NuzoAppBase(const NuzoAppBase&) = delete;
    NuzoAppBase& operator=(const NuzoAppBase&) = delete;

    // --- lifecycle and loop -------------------------------------------------
    virtual void UpdateFrames();
    virtual bool Process(bool unused = true);
    virtual void LoadingThreadCompleted() {}
    virtual void Init();
    virtual void Start();
    virtual void Shutdown();
    virtual void InitHook() {}
    virtual void ShutdownHook() {}
    virtual void PreTerminate() {}
    virtual void LoadingThreadProc() {}
    virtual void PreDisplayHook() {}
    virtual void InitPropertiesHook() {}
    virtual bool UpdateApp();
    virtual void SafeDeleteWidget(Widget* widget);
    virtual void Redraw(TRect<int>* rect);
    virtual double GetLoadingThreadProgress();

    // --- orientation, touches, keyboard (AppInput.cpp) ----------------------
    virtual void DeviceOrientationChanged(UI_ORIENTATION) {}
    virtual void InterfaceOrientationChanged(UI_ORIENTATION orientation);
    virtual bool OrientationIsPortrait(UI_ORIENTATION orientation);
    virtual bool OrientationIsLandscape(UI_ORIENTATION orientation);
    virtual void KeyboardWillShow(TRect<int>& frame);
    virtual void KeyboardDidShow(TRect<int>& frame);
    virtual void KeyboardWillHide(TRect<int>& frame);
    virtual void KeyboardDidHide(TRect<int>& frame);
    virtual bool ShouldAutorotateToInterfaceOrientation(UI_ORIENTATION orientation);
    virtual void AccelerometerDidAccelerate(double, double, double, double) {}
    virtual void TouchBegan(_Touch* touch);
    virtual void TouchMoved(_Touch* touch);
    virtual void TouchEnded(_Touch* touch);
    virtual void TouchesCanceled();
    virtual void ShakeBegan(double) {}
    virtual void ShakeEnded(double) {}
    virtual void ShakeCancelled(double) {}
    virtual void HandleOpenURLRequest(const char* url) = 0;
    void ImagePickerDone() override {}
    void ImagePickerCancelled() override {}
    virtual void MoviePlayerContentPreloadDidFinish(bool) {}
    virtual void MoviePlayerPlaybackDidFinish() {}
    virtual void MoviePlayerScalingModeDidChange() {}
    virtual bool OpenURL(const std::string& url);

    // --- settings, properties, volumes, audio (AppSettings.cpp) -------------
    virtual std::unique_ptr<MusicInterface> CreateMusicInterface();
    virtual void WriteToRegistry();
    virtual void ReadFromRegistry();
    virtual void PlaySample(int id);
    virtual void PlaySample(int id, int pan);
    virtual double GetMasterVolume();
    virtual double GetMusicVolume();
    virtual double GetSfxVolume();
    virtual bool IsMuted();
    virtual void SetMasterVolume(double volume);
    virtual void SetMusicVolume(double volume);
    virtual void SetSfxVolume(double volume);
    virtual void Mute(bool autoMute = false);
    virtual void Unmute(bool autoMute = false);
    virtual void GotFocus();
    virtual void LostFocus();
    virtual void AppEnteredBackground() {}

    // --- framework dialogs (AppDialogs.cpp) ----------------------------------
    virtual Dialog* NewDialog(int id, bool isModal, const std::wstring& header, const std::wstring& lines,
                              const std::wstring& footer, int buttonMode);
    virtual Dialog* DoDialog(int id, bool isModal, const std::wstring& header, const std::wstring& lines,
                             const std::wstring& footer, int buttonMode);
    virtual Dialog* GetDialog(int id);
    virtual void AddDialog(int id, Dialog* dialog);
    virtual void AddDialog(Dialog* dialog);
    virtual bool KillDialog(int id, bool removeWidget, bool deleteWidget);
    virtual bool KillDialog(int id);
    virtual bool KillDialog(Dialog* dialog);
    virtual int GetDialogCount();
    virtual void ModalOpen() {}
    virtual void ModalClose() {}
    void DialogButtonPress(int dialogId, int buttonId) override;
    void DialogButtonDepress(int dialogId, int buttonId) override;

    // --- non-virtual operations ----------------------------------------------
    // Starts the loading thread once; a thread that cannot be made fails the
    // start (see FailStart) and leaves the loading unstarted.
    void StartLoadingThread();
    void WaitForLoadingThread();
    static ThreadContext* CreateThreadContext();
    static void DestroyThreadContext(ThreadContext* context);
    static void LoadingThreadProcStub(void* app);
    void ProcessSafeDeleteList();
    void DrawDirtyStuff();
    void LockOrientation(bool locked) { mOrientationLocked = locked; }
    void MapLogicalPointToScreenPoint(float x, float y, float* sx, float* sy) override;
    UI_ORIENTATION InterfaceOrientation() const override { return mOrientation; }
    void EnableMusic(bool on);
    void ActivateAudioSession();

    std::wstring GetString(const std::string& key);
    std::wstring GetString(const std::string& key, const std::wstring& defaultValue);
    int GetInteger(const std::string& key);
    void SetString(const std::string& key, const std::wstring& value);
    void SetBoolean(const std::string& key, bool value);
    void SetInteger(const std::string& key, int value);
    void SetDouble(const std::string& key, double value);
    bool RegistryRead(const std::string& key, unsigned long* kind, unsigned char* data, unsigned long* length);
    bool RegistryWrite(const std::string& key, unsigned long kind, const unsigned char* data, unsigned long length);

    bool FileExists(const std::string& path);
    bool ReadBufferFromFile(const std::string& path, Buffer* buffer, bool unused = false);
    bool WriteBytesToFile(const std::string& path, const void* data, unsigned long size);
    bool WriteBufferToFile(const std::string& path, const Buffer* buffer);

    // --- images and shared images (AppImages.cpp) ----------------------------
    // A new image from the file at path in the pixel format (0: RGBA8888),
    // owned by the caller; or the image registered for exactly that path,
    // which stays the registrant's; or null.
    virtual Image* GetImage(const std::string& path, PixelFormat format, bool unused);
    Image* GetImage(const std::string& path, bool unused = false) override;
    // Makes GetImage hand back image for path; the map does not own it.
    void RegisterImageForPath(const std::string& path, Image* image);
    bool IsImageRegisteredForPath(const std::string& path) override;
    SoundManager* Sounds() override { return mSoundManager.get(); }
    NuzoAppBase* FontSheetOwner() override { return this; }
    // A new render-target image holding the rectangle of image.
    MemoryImage* CopyImage(Image* image, TRect<int> const& rect);
    MemoryImage* CopyImage(Image* image);
    // A counted handle on the shared image of the file and variant (case does
    // not matter), loaded by the first caller; isNew tells whether this call
    // made the record. A new record's image gives alphaComposeColor (white
    // when none is named) to an image found only as an alpha image.
    virtual SharedImageRef GetSharedImage(const std::string& fileName, PixelFormat format,
                                          const std::string& variant, bool* isNew);
    SharedImageRef GetSharedImage(const std::string& fileName, PixelFormat format, const std::string& variant,
                                  uint32_t alphaComposeColor, bool* isNew) override;
    virtual SharedImageRef GetSharedImage(const std::string& fileName, const std::string& variant, bool* isNew);
    // Queues image files for the decoder threads, whose pixels the loads
    // above then take instead of reading the files themselves.
    void DecodeImagesAhead(const std::vector<ImageFileRequest>& files) override;
    // Takes over decoders that began before this application was made (the
    // start-up's first images); called before Init.
    void AdoptImageDecodePool(std::unique_ptr<ImageDecodePool> pool);
    // Shares image under the key when the key is new (the application then
    // owns it); otherwise the caller keeps image.
    virtual SharedImageRef SetSharedImage(const std::string& fileName, const std::string& variant,
                                          Image* image, bool* isNew);
    // Removes shared images that no handle counts any more; every update
    // step calls it.
    void CleanSharedImages();

    // The clock that Process reads; the application keeps ownership of the
    // default one, a replacement is owned by the caller and must outlive use.
    void SetClock(AppClock* clock) { mClock = clock ? clock : &mSteadyClock; }
    // Loading seen in step with the update steps, spread over this many of
    // them, so that a run repeats to the pixel (the headless shell; see
    // LoadingPace). 0, the default, sees it as the loader goes.
    void SetLoadingPaceSteps(int steps) { mLoadingPace.SetSteps(steps); }
    // Where the preference store keeps its file; set before Init.
    void SetPreferenceFile(const std::string& path);

    // --- a start that cannot go on ---------------------------------------------
    // The application cannot start: memory ran out, or a thread or GL context
    // it needs could not be made. Any thread may say so; the first reason is
    // kept and logged. Loading then never completes (no screen is built on
    // what it did not load) and the shell ends the run with the reason.
    void FailStart(const std::string& reason);
    bool StartFailed() const { return mStartFailed.load(); }
    // The first reason given; empty while the start has not failed.
    std::string StartFailure() const;

    // --- members ---------------------------------------------------------------
    std::string mProductName;
    std::wstring mTitle;
    int mDeviceType = 0;
    int mWidth = 0;
    int mHeight = 0;
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    std::unique_ptr<WidgetManager> mWidgetManager;
    std::map<int, Dialog*> mDialogMap;
    std::list<Dialog*> mDialogList;
    std::unique_ptr<MusicInterface> mMusicInterface;
    int mMuteCount = 0;
    // Raised by whichever thread releases a shared image's last handle.
    std::atomic<bool> mSharedImagesDirty{false};
    // Images registered by path (not owned), and the lock that guards them:
    // the loading thread reads the map while the game registers atlas cuts.
    std::map<std::string, Image*> mPathImageMap;
    CritSect mPathImageLock;
    SharedImageMap mSharedImageMap{mSharedImagesDirty};
    bool mMusicDisabled = false;
    int mUpdateCount = 0;
    std::unique_ptr<SoundManager> mSoundManager;
    std::list<Widget*> mDeleteQueue;
    bool mAutoStartLoading = true;
    bool mLoadingStarted = false;
    // Written by the loading thread, read by the main thread.
    std::atomic<bool> mLoadingFinished{false};
    bool mLoadingHandled = false;
    std::atomic<int> mLoadingTaskTotal{0};
    std::atomic<int> mLoadingTaskDone{0};
    LoadingPace mLoadingPace;
    // The properties read from properties files (PropertiesParser fills it).
    PropertyMaps mProperties;
    bool mSettingsRead = false;
    std::unique_ptr<ResourceManager> mResourceManager;
    UI_ORIENTATION mOrientation = UI_ORIENTATION_PORTRAIT;
    bool mOrientationLocked = false;
    bool mTouchTransformOn = false;
    float mTouchTransform[16] = {};
    // The audio session and the player's switch for the game's own music
    // (whether the session is active and whether own music may play).
    AudioSetup mAudioSetup;
    bool mUseFmodBackend = false;
    double mStepRemainder = 0.0;
    std::unique_ptr<DynamicContent::ContentUpdateDriver> mContentUpdateDriver;

protected:
    // Deletes every widget queued for safe deletion, in queue order.
    void DeleteQueuedWidgets();
    // Logical size for an orientation from the physical display size.
    void SetSizeForOrientation(UI_ORIENTATION orientation);
    void MapTouch(_Touch* touch);
    PreferenceStore& Preferences();
    // Deletes every shared image at destruction.
    void DestroySharedImages();
    // Fails the start for an exception the loading thread caught.
    void FailStartWhileLoading(std::exception_ptr error);
    // Makes fonts load their glyph sheets as shared images of this application.
    static void InstallFontImageLoader();

private:
    // The image registered for the path, else the file's pixels (from the
    // decoders when they have them) made into a new image.
    Image* MakeImageFromFile(const std::string& path, PixelFormat format, uint32_t alphaComposeColor);

    // Decodes image files ahead of the loading thread; finished when the
    // loading thread ends. Set before any other thread can look at it and
    // kept until the end.
    std::unique_ptr<ImageDecodePool> mImageDecodePool = std::make_unique<ImageDecodePool>();
    double mPrevFrameTime = 0.0;
    SteadyAppClock mSteadyClock;
    AppClock* mClock = &mSteadyClock;
    std::string mPreferenceFile;
    std::unique_ptr<PreferenceStore> mPreferences;
    std::atomic<bool> mStartFailed{false};
    mutable std::mutex mStartFailureLock;
    std::string mStartFailure;
};

// The one application object; set by its constructor, cleared by its destructor.
extern NuzoAppBase* gNuzoAppBase;

} // namespace Nuzo
