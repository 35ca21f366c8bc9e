#pragma once
// A Documents folder held and guarded as the program holds and guards its
// own, for the tests of the writers that go through the guard; then
// replaced under them by a folder that another copy took.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "NuzoAppFramework/log/DocumentsFolderGuard.h"
#include "platform/main/DocumentsFolderLock.h"
#include "platform/main/HeldDocumentsFolder.h"
#include "platform/main/HolderMark.h"

namespace ZrTest {

class GuardedDocumentsFolder {
public:
    // The folder (ending in "/", made if missing) locked and its guard set
    // for as long as the object lives.
    explicit GuardedDocumentsFolder(const std::string& folder) : mFolder(folder) {
        std::filesystem::create_directories(folder);
        const Nuzo::DocumentsFolderLock lock = Nuzo::LockDocumentsFolder(folder);
        EXPECT_EQ(lock.outcome, Nuzo::DocumentsFolderLock::Outcome::Held) << lock.reason;
        mGuard = std::make_unique<Nuzo::HeldDocumentsFolder>(folder, lock.descriptor, mSelf);
        Nuzo::SetDocumentsFolderGuard(mGuard.get());
    }
    ~GuardedDocumentsFolder() { Nuzo::SetDocumentsFolderGuard(nullptr); }
    GuardedDocumentsFolder(const GuardedDocumentsFolder&) = delete;
    GuardedDocumentsFolder& operator=(const GuardedDocumentsFolder&) = delete;

    // The folder renamed (its name with ".old") and a copy of it in its
    // place, taken by a copy that started after this run.
    void ReplaceByAnotherCopys() const {
        const std::string path = mFolder.substr(0, mFolder.size() - 1);
        std::filesystem::rename(path, path + ".old");
        std::filesystem::copy(path + ".old", path, std::filesystem::copy_options::recursive);
        ASSERT_TRUE(Nuzo::MarkHolder(mFolder, {mSelf.boot, mSelf.process + 1, mSelf.started + 1}));
    }

private:
    const std::string mFolder;
    const Nuzo::RunIdentity mSelf = Nuzo::ThisRun();
    std::unique_ptr<Nuzo::HeldDocumentsFolder> mGuard;
};

} // namespace ZrTest
