/*
 * Builds the world a resource-manager test runs in: a temporary bundle folder holding generated
 * images, sounds and fonts, a headless platform that reads from it, and an application whose sound
 * manager notes what it is told. A test first writes its files and manifest, then parses and loads
 * a group, then looks at the records in the manager's maps. BundleFixture installs the platform as
 * process-wide state, so the application is created after it and destroyed before it.
 */
#include "tests/NuzoAppFramework/resources/ResourceTestSupport.h"

#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "tests/ImageLib/ImageFileBuilders.h"
#include "tests/AudioFakery/AudioTestFiles.h"

#include <vector>

namespace ZrTest {

namespace {

// The map holds pointers of one common type and the cast to Record is unchecked, so each caller
// must pair a map with the record type stored in it.
template <typename Record>
Record* FindRecord(const Nuzo::ResourceManager::ResMap& map, const std::string& id) {
    auto found = map.find(id);
    return found != map.end() ? static_cast<Record*>(found->second) : nullptr;
}

} // namespace

Nuzo::ResourceManager::ImageRes* FindImageRecord(Nuzo::ResourceManager& manager, const std::string& id) {
    return FindRecord<Nuzo::ResourceManager::ImageRes>(manager.mImageRecords, id);
}

Nuzo::ResourceManager::SoundRes* FindSoundRecord(Nuzo::ResourceManager& manager, const std::string& id) {
    return FindRecord<Nuzo::ResourceManager::SoundRes>(manager.mSoundRecords, id);
}

Nuzo::ResourceManager::FontRes* FindFontRecord(Nuzo::ResourceManager& manager, const std::string& id) {
    return FindRecord<Nuzo::ResourceManager::FontRes>(manager.mFontRecords, id);
}

// The value is noted before the call is forwarded, so it is kept even when the base class returns
// false. A later call for the same id overwrites it.
bool RecordingSoundManager::SetBaseVolume(uint32_t id, double volume) {
    baseVolumes[id] = volume;
    return CoreAudioSoundManager::SetBaseVolume(id, volume);
}

bool RecordingSoundManager::SetBasePan(uint32_t id, int32_t pan) {
    basePans[id] = pan;
    return CoreAudioSoundManager::SetBasePan(id, pan);
}

void BundleFixture::SetUp() {
    std::string error;
    mPlatform = Nuzo::EglHeadlessPlatform::Create(
        Nuzo::EglViewOptions{320.0f, 480.0f, Nuzo::EglColorFormat::Rgba8, 0}, error);
    // A fatal assertion only leaves this function, so a derived SetUp has to check for the failure
    // itself before going on.
    ASSERT_TRUE(mPlatform) << error;
    mPlatform->Settings().documentsDir = mHome.Path() + "/";
    mPlatform->Settings().resourceDir = BundleDir();
    mPlatform->Install();
    Nuzo::SetAppDataFolder(mHome.Path() + "/");
}

void BundleFixture::TearDown() {
    // The global backend is cleared while the platform object still exists, so it is not left
    // pointing at a destroyed one.
    Nuzo::SetPlatformBackend(nullptr);
    mPlatform.reset();
}

void BundleFixture::WriteImage(const std::string& name, int width, int height) const {
    // Four bytes per pixel, row after row: a 16 x 8 image takes 512 bytes.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {200, 40, 40, 255});
    mBundle.WriteFile(name, RgbaPngBytes(width, height, rgba));
}

void BundleFixture::WriteSound(const std::string& name) const {
    CafSpec spec;
    spec.samples = MakeSine(441.0, spec.sampleRate, 441, 1);
    mBundle.WriteFile(name, MakeCafFile(spec));
}

// The 16 x 8 sheet holds two 8 x 8 cells, "A" at x = 0 and "B" at x = 8. The space has a width of
// 4 but no cell.
void BundleFixture::WriteFont(const std::string& name, const std::string& sheetName) const {
    WriteImage(sheetName, 16, 8);
    mBundle.WriteFile(name, "CreateLayer Main;\n"
                            "LayerSetImage Main \"" + sheetName + "\";\n"
                            "LayerSetImageMap Main (\"A\", \"B\") ((0, 0, 8, 8), (8, 0, 8, 8));\n"
                            "LayerSetCharWidths Main (\"A\", \"B\", \" \") (8, 8, 4);\n"
                            "LayerSetAscent Main 8;\n"
                            "SetDefaultPointSize 10;\n");
}

void ResourceAppFixture::SetUp() {
    BundleFixture::SetUp();
    if (HasFatalFailure()) return;
    mApp = std::make_unique<ResourceTestApp>();
    // A plain pointer handed to the application; the fixture never deletes it. It must not be used
    // once mApp is reset.
    mSounds = new RecordingSoundManager(mAudioDevice);
    mSounds->Enable(true);
    mApp->mSoundManager = mSounds;
}

void ResourceAppFixture::TearDown() {
    mApp.reset();
    BundleFixture::TearDown();
}

// A manifest that fails to parse returns its error at once, and no group is started.
std::string ResourceAppFixture::ParseAndLoad(const std::string& group) {
    if (!Manager().ParseResourcesFile("resources.xml")) return Manager().GetErrorText();
    LoadGroup(group);
    return Manager().GetErrorText();
}

// The first false ends the loop, whatever its reason, so the count alone does not tell a finished
// group from a failed one; the manager's error text does.
int ResourceAppFixture::LoadGroup(const std::string& group) {
    Manager().StartLoadResources(group);
    int loaded = 0;
    while (Manager().LoadNextResource())
        ++loaded;
    return loaded;
}

} // namespace ZrTest
