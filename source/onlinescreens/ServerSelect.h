#pragma once
// The developer's server sheet: the game server and API key of the online
// service, switched to one of the built-in pairs (LIVE, ALMOST LIVE, TEST)
// or typed in (CUSTOM), and the client version. The sheet only collects the
// choice; the options dialog that opens it (on a four-finger touch) applies
// it. It is built once and presented again on each gesture, so it is not
// deleted when it closes.
//
// It exists only in developer builds (ZR_SERVER_SELECT): a player's game
// never lets anyone point scores, receipts and coins at another server.

#include "NuzoAppFramework/widgets/EditListener.h"
#include "source/interface/ActionSheet.h"

#include <string>

namespace Nuzo {

class EditWidget;
class LabelWidget;
class ZorORAre;

class ServerSelect : public ActionSheet, public EditListener {
public:
    enum Choice { CHOICE_LIVE = 0, CHOICE_ALMOST_LIVE = 1, CHOICE_TEST = 2, CHOICE_CUSTOM = 3 };
    enum FieldId { FIELD_SERVER = 4, FIELD_APP_KEY = 5, FIELD_VERSION = 6 };

    ServerSelect(int dialogId, DialogListener* listener, ZorORAre* app);
    ~ServerSelect() override;

    // The fields' texts; the Version row comes off the sheet when hidden.
    void Setup(const std::string& server, const std::string& apiKey, const int& version, const bool& hideVersion);
    std::string GetServer() const;
    std::string GetApiKey() const;
    // The Version text read as a number (decimal, "-" sign, "0x" hex); 0
    // when it is none.
    int GetVersion() const;
    void Layout() override;

    // A server address the game may be pointed at: https anywhere, plain
    // http only to this machine's loopback, no user part in the address.
    static bool IsAcceptableServer(const std::string& url);

    LabelWidget* mServerLabel = nullptr;
    LabelWidget* mAppKeyLabel = nullptr;
    LabelWidget* mVersionLabel = nullptr;
    EditWidget* mServerEdit = nullptr;
    EditWidget* mAppKeyEdit = nullptr;
    EditWidget* mVersionEdit = nullptr;

private:
    EditWidget* NewField(int id);
    LabelWidget* NewLabel(const wchar_t* text);
    bool VersionShown() const;
};

} // namespace Nuzo
