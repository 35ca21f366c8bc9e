#pragma once
// The receiver of the social-network client's callbacks: it hands each one
// to the online service, so the service's own interface stays that of the
// game.

#include "source/online/service/FacebookImpl.h"
#include "source/online/social/SocialClient.h"

namespace Nuzo {

class FacebookDelegate : public SocialSessionDelegate, public SocialRequestDelegate, public SocialDialogDelegate {
public:
    explicit FacebookDelegate(FacebookImpl& service) : mInterface(service) {}

    void fbDidLogin() override { mInterface.fbDidLogin(); }
    void fbDidNotLogin(bool cancelled) override { mInterface.fbDidNotLogin(cancelled); }
    void fbDidLogout() override { mInterface.fbDidLogout(); }
    void reLogin() override { mInterface.reLogin(); }
    void requestDidLoad(SocialRequestId request, const SocialResult& result) override {
        mInterface.requestDidLoad(request, result);
    }
    void requestDidFailWithError(SocialRequestId request, const SocialError& error) override {
        mInterface.requestDidFailWithError(request, error);
    }

    void dialogDidSucceed() override { mInterface.dialogDidSucceed(); }
    void dialogDidCancel() override { mInterface.dialogDidCancel(); }
    void dialogDidFailWithError(const SocialError& error) override { mInterface.dialogDidFailWithError(error); }

private:
    FacebookImpl& mInterface;
};

} // namespace Nuzo
