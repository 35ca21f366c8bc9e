#pragma once
// Resource-manager tests over real files: a bundle folder written by the test
// serves as the resource folder of the real headless platform, and a real
// application object loads from it. Sounds go to the real effects manager on
// an output that only renders when asked; it notes the base volumes and pans
// the resource manager sets, which no playable state shows before a sound
// plays.

#include "NuzoAppFramework/app/NuzoAppBase.h"
#include "NuzoAppFramework/audio/CoreAudioSoundManager.h"
#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/resources/ResourceRecords.h"
#include "AudioFakery/ManualAudioOutputDevice.h"
#include "platform/egl/EglHeadlessPlatform.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ZrTest {

// The manager's record of the identifier in the kind's map, or null.
Nuzo::ResourceManager::ImageRes* FindImageRecord(Nuzo::ResourceManager& manager, const std::string& id);
Nuzo::ResourceManager::SoundRes* FindSoundRecord(Nuzo::ResourceManager& manager, const std::string& id);
Nuzo::ResourceManager::FontRes* FindFontRecord(Nuzo::ResourceManager& manager, const std::string& id);

class RecordingSoundManager : public Nuzo::CoreAudioSoundManager {
public:
    using CoreAudioSoundManager::CoreAudioSoundManager;
    bool SetBaseVolume(uint32_t id, double volume) override;
    bool SetBasePan(uint32_t id, int32_t pan) override;

    std::map<uint32_t, double> baseVolumes;
    std::map<uint32_t, int32_t> basePans;
};

// The application base with a loading thread that runs what the test gives it.
class ResourceTestApp : public Nuzo::NuzoAppBase {
public:
    void HandleOpenURLRequest(const char*) override {}
    void LoadingThreadProc() override {
        if (loadingWork) loadingWork();
    }
    std::function<void()> loadingWork;
};

// The real headless platform with the bundle folder as its resource folder.
class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bundle folder's path ending in '/'.
    std::string BundleDir() const { return mBundle.Path() + "/"; }
    void WriteManifest(const std::string& text) const { mBundle.WriteFile("resources.xml", text); }
    // The manifest's path as error messages name it.
    std::string ManifestPath() const { return BundleDir() + "resources.xml"; }
    // A w x h opaque PNG of one colour.
    void WriteImage(const std::string& name, int width, int height) const;
    // A short mono tone as a ".caf" file.
    void WriteSound(const std::string& name) const;
    // A one-layer font descriptor whose glyphs of "A" and "B" lie on the sheet.
    void WriteFont(const std::string& name, const std::string& sheetName) const;

    TempDir mBundle;
    TempDir mHome;
    std::unique_ptr<Nuzo::EglHeadlessPlatform> mPlatform;
};

// A real application on the bundle, with the recording sound manager; font
// glyph sheets load as the application's shared images.
class ResourceAppFixture : public BundleFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Nuzo::ResourceManager& Manager() { return *mApp->mResourceManager; }
    // Reads the manifest and loads the group to its end; the manager's
    // error text, empty when none.
    std::string ParseAndLoad(const std::string& group);
    // Loads the group to its end; the number of successful calls.
    int LoadGroup(const std::string& group);
    Nuzo::ManualAudioOutputDevice mAudioDevice;
    RecordingSoundManager* mSounds = nullptr; // the application's
    std::unique_ptr<ResourceTestApp> mApp;
};

} // namespace ZrTest
