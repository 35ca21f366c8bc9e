#pragma once
// A loopback HTTP proxy in front of the local servers that makes their
// answers as large as a test asks: the player gains friends who play (each
// with a weekly score and a picture the proxy serves), and the game server
// offers as many coin products as asked. Everything else passes on and
// back unchanged. The proxy listens on 127.0.0.1 only.

#include <memory>
#include <string>

namespace ZrTest {

struct Inflation {
    int friends = 0;       // friends who play, beside the servers' own
    std::string picture;   // every added friend's picture, as served
    int products = 0;      // coin products offered in place of the servers' own; 0 keeps theirs
    bool holdPictures = false; // the pictures wait until LetPicturesGo
};

class InflatingProxy {
public:
    // upstream: the servers' base URL ("http://127.0.0.1:<port>").
    InflatingProxy(std::string upstream, Inflation inflation);
    ~InflatingProxy();
    InflatingProxy(const InflatingProxy&) = delete;
    InflatingProxy& operator=(const InflatingProxy&) = delete;

    bool Start();
    std::string BaseUrl() const;

    // The added friends' ids, the first one and how they follow.
    static constexpr unsigned long long kFirstFriend = 5000000;
    // How many of the added friends' pictures have been served.
    int PicturesServed() const;
    // Pictures held and to come are served.
    void LetPicturesGo();

private:
    struct State;
    std::unique_ptr<State> mState;
};

} // namespace ZrTest
