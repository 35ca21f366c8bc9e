#pragma once
// The online service as the application sees it, and the offline stand-in
// that answers until the real service exists: always offline, no awards, no
// exceptions, nothing to save. A listener added hears the current state at
// once, as it will from the real service.

#include "source/standins/FacebookListener.h"

#include <vector>

namespace Nuzo {

class ZorORAre;

class FacebookInterface {
public:
    virtual ~FacebookInterface() = default;

    // Adds the listener once and tells it the connection and status at once.
    virtual void addListener(FacebookListener* listener) = 0;
    virtual void removeListener(FacebookListener* listener) = 0;
    // Resumes after start-up; true when the social-network session is valid.
    virtual bool resume() = 0;
    virtual bool isConnected() const = 0;
    virtual FacebookStatus getStatus() const = 0;
    // Archives the online cache when one is loaded.
    virtual void save() = 0;
    // True when the service took the launch URL.
    virtual bool HandleOpenURLRequest(const char* url) = 0;
};

class OfflineFacebookInterface : public FacebookInterface {
public:
    void addListener(FacebookListener* listener) override;
    void removeListener(FacebookListener* listener) override;
    bool resume() override { return false; }
    bool isConnected() const override { return false; }
    FacebookStatus getStatus() const override { return FB_OFFLINE; }
    void save() override {}
    bool HandleOpenURLRequest(const char*) override { return false; }

    const std::vector<FacebookListener*>& Listeners() const { return mListeners; }

private:
    std::vector<FacebookListener*> mListeners;
};

FacebookInterface* createFacebookInterface(ZorORAre* app);

} // namespace Nuzo
