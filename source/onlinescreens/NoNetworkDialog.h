#pragma once
// The sheet the hub opens when play is pressed without a network: PLAY
// OFFLINE (0), RETRY (1) and CANCEL (2). RETRY keeps the sheet open, shows
// "Testing Connection" with a throbber and watches the connection for five
// seconds: a network found closes the sheet with result 3; none brings the
// first message and buttons back. The listener hears exactly one result:
// CANCEL ends a running retry before it closes the sheet, and after result 3
// the sheet's own closing report is withheld.

#include "source/interface/ActionSheet.h"

namespace Nuzo {

class ZorORAre;

class NoNetworkDialog : public ActionSheet {
public:
    enum Result { RESULT_PLAY_OFFLINE = 0, RESULT_RETRY = 1, RESULT_CANCEL = 2, RESULT_CONNECTED = 3 };
    static constexpr int kRetryTicks = 500;

    NoNetworkDialog(int dialogId, DialogListener* listener, ZorORAre* app, const bool& style);
    ~NoNetworkDialog() override;

    void Update() override;
    void ButtonDepress(int id) override;

    void StartRetry();
    void SetDefault();

    bool mRetrying = false;
    int mRetryTicks = 0;
};

} // namespace Nuzo
