#pragma once
// A scoped temporary folder for tests that read and write real files.
// Created empty under the system's temporary folder, removed with everything
// in it when the object goes out of scope.

#include <string>

namespace ZrTest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's path, without a trailing slash.
    const std::string& Path() const { return mPath; }
    // The path of a name inside the folder.
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

    // Writes (or overwrites) a file inside the folder with the given bytes.
    void WriteFile(const std::string& name, const std::string& bytes) const;
    // Reads a whole file inside the folder; empty when it does not exist.
    std::string ReadFile(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    std::string mPath;
};

} // namespace ZrTest
