// Reads arbitrary input as the resource manifest "resources.xml": records
// are made (nothing is loaded), then counted and looked up, to the end or the
// first error.

#include "NuzoAppFramework/resources/ResourceManager.h"
#include "NuzoAppFramework/resources/ResourceRecords.h"
#include "NuzoAppFramework/shell/PlatformBackend.h"
#include "NuzoAppFramework/shell/PlatformHelpers.h"
#include "NuzoAppFramework/util/NuzoPaths.h"
#include "fuzz/encoding/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Reading the manifest asks the platform only for the resource folder.
class NoGlContexts : public Nuzo::GLContextBackend {
public:
    // There is no GL here: each context request yields null and MakeCurrent reports failure.
    void* MainContext() override { return nullptr; }
    void* CreateSharedContext() override { return nullptr; }
    void ReleaseContext(void*) override {}
    bool MakeCurrent(void*) override { return false; }
    void* CurrentContext() override { return nullptr; }
};

// Registers itself as the global platform backend on construction and does not unregister, so an
// instance has to outlive every use of the resource code.
class ManifestOnlyPlatform : public Nuzo::PlatformBackend {
public:
    ManifestOnlyPlatform() {
        // The resource folder is the one that holds the fuzz input, which is why the manifest can
        // later be named by its bare file name.
        Settings().resourceDir = Nuzo::GetFileDir(ZrFuzz::FuzzInputPath(), true);
        Nuzo::SetPlatformBackend(this);
    }
    Nuzo::GLContextPool& ContextPool() override { return mPool; }
    unsigned MainFrameBuffer() override { return 0; }

private:
    // Declared before mPool, which is constructed with a reference to it; swapping the two would
    // hand the pool an object not yet constructed.
    NoGlContexts mContexts;
    Nuzo::GLContextPool mPool{mContexts};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, because the registered backend pointer must stay valid from one input to the next.
    static ManifestOnlyPlatform platform;
    const std::string& path = ZrFuzz::WriteFuzzInputFile(data, size);
    Nuzo::ResourceManager manager(nullptr);
    manager.ParseResourcesFile(Nuzo::GetFileName(path));
    // A parse error does not end the run: the records made before it are still walked below.
    size_t seen = manager.GetErrorText().size();
    for (const auto& [group, records] : manager.mGroupLists) {
        seen += static_cast<size_t>(manager.GetNumResources(group));
        for (const Nuzo::ResourceManager::BaseRes* res : records)
            seen += res->mId.size() + res->mPath.size();
    }
    // An arbitrary manifest will seldom define this image, so this exception is an expected
    // outcome. An exception of an unrelated type would escape and count as a finding.
    try {
        manager.GetImageThrow("IMAGE_GAME");
    } catch (const Nuzo::ResourceManagerException& e) {
        seen += e.mText.size();
    }
    // The result depends on the sum so that the reads above can't be optimised away; in practice
    // it is 0.
    return seen == static_cast<size_t>(-1) ? 1 : 0;
}
