#pragma once
// Images, fonts and sounds by group and identifier, read from the resource
// manifest. The application base creates it and deletes it at the end.

namespace Nuzo {

class NuzoAppBase;

class ResourceManager {
public:
    explicit ResourceManager(NuzoAppBase* app) : mApp(app) {}
    virtual ~ResourceManager() = default;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

protected:
    NuzoAppBase* mApp;
};

} // namespace Nuzo
