/*
 * Passes the one-minute board's online calls on with arguments and results unchanged; the methods
 * all go through Service() and keep nothing between calls.
 */
#include "source/app/ServiceTurboOnline.h"

#include "source/app/ZorORAre.h"
#include "source/online/FacebookInterface.h"

namespace Nuzo {

// The application's unique_ptr keeps ownership and must not be empty here, so no call may come
// after the application's destructor has reset it.
FacebookInterface& ServiceTurboOnline::Service() { return *mApp.mFacebookInterface.get(); }

// Both references are handed straight on, so what the service writes lands in the caller's
// variables.
void ServiceTurboOnline::beginGame(int& mask, int& count) { Service().beginGame(mask, count); }

void ServiceTurboOnline::endGame(int score, int coinsEarned, bool completed, const char* stats) {
    Service().endGame(score, coinsEarned, completed, stats);
}

int ServiceTurboOnline::getCoinBalance() { return Service().getCoinBalance(); }

int ServiceTurboOnline::getChargesForBoost(int bit) { return Service().getChargesForBoost(bit); }

int ServiceTurboOnline::getRechargeForBoost(int bit) { return Service().getRechargeForBoost(bit); }

void ServiceTurboOnline::ClearRareGemOwned() { Service().ClearRareGemOwned(); }

std::vector<std::string> ServiceTurboOnline::GetPayoutTableIDs() { return Service().GetPayoutTableIDs(); }

int ServiceTurboOnline::GetVevarezPayoutAmountByID(const std::string& id) {
    return Service().GetVevarezPayoutAmountByID(id);
}

std::string ServiceTurboOnline::GetVevarezWinner() { return Service().GetVevarezWinner(); }

} // namespace Nuzo
