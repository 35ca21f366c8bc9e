/*
 * Builds a sheet with three rows of label and text field above four choice buttons, and checks
 * server addresses. Setup fills the fields, the player may edit them, and the getters read
 * whatever text they hold at that moment. Whether the Version row is on the sheet is kept in no
 * flag: it is read from the parent of its field, and both Setup and the destructor rely on that.
 * The getters do not check the address; IsAcceptableServer is a separate step for the caller.
 */
#include "source/onlinescreens/ServerSelect.h"

#include "NuzoAppFramework/fonts/Font.h"
#include "NuzoAppFramework/util/NumberParsing.h"
#include "NuzoAppFramework/util/StringConversion.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "Resources/Resources.h"
#include "source/app/ZorORAre.h"
#include "source/interface/LabelWidget.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace Nuzo {

namespace {

// Used both between a label and its field and between two rows.
constexpr int kRowGap = 10;

std::string Lower(std::string text) {
    // The step through unsigned char matters: tolower is undefined for negative values, which a
    // plain char may hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// 127.0.0.0/8 written as four decimal parts.
bool IsLoopbackQuad(const std::string& host) {
    int parts[4] = {};
    char tail = 0;
    if (std::sscanf(host.c_str(), "%3d.%3d.%3d.%3d%c", &parts[0], &parts[1], &parts[2], &parts[3], &tail) != 4)
        return false;
    // The scan itself would skip spaces and take signs, as in "127.+0.0.1", so the characters are
    // checked too.
    if (host.find_first_not_of("0123456789.") != std::string::npos) return false;
    return parts[0] == 127 && std::all_of(parts + 1, parts + 4, [](int p) { return p >= 0 && p <= 255; });
}

// The host of an authority "host[:port]" or "[v6]:port"; empty when malformed.
std::string HostOf(const std::string& authority) {
    // The brackets stay in the result: "[::1]:8080" gives "[::1]", the form the loopback test
    // compares with.
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        return close == std::string::npos ? std::string() : authority.substr(0, close + 1);
    }
    // Without a colon, find returns npos and the whole text is the host. ":80" gives an empty
    // host.
    return authority.substr(0, authority.find(':'));
}

} // namespace

ServerSelect::ServerSelect(int dialogId, DialogListener* listener, ZorORAre* app)
    : ActionSheet(dialogId, listener, app, false) {
    // The options dialog keeps this sheet and presents it on every gesture.
    mDeleteOnDismiss = false;
    mServerLabel = NewLabel(L"Server");
    mAppKeyLabel = NewLabel(L"AppKey");
    mVersionLabel = NewLabel(L"Version");
    mServerEdit = NewField(FIELD_SERVER);
    mAppKeyEdit = NewField(FIELD_APP_KEY);
    mVersionEdit = NewField(FIELD_VERSION);
    // The ids are Choice values, added from 3 down to 0.
    AddButton(CHOICE_CUSTOM, L"CUSTOM");
    AddButton(CHOICE_TEST, L"TEST");
    AddButton(CHOICE_ALMOST_LIVE, L"ALMOST LIVE");
    AddButton(CHOICE_LIVE, L"LIVE");
}

ServerSelect::~ServerSelect() {
    // Children are the sheet's to delete; the Version row may be off it.
    if (!VersionShown()) {
        // A row taken off by Setup is no longer among the children, so it is deleted here. The
        // test must run before the base destructor, while the field still exists.
        delete mVersionEdit;
        delete mVersionLabel;
    }
}

LabelWidget* ServerSelect::NewLabel(const wchar_t* text) {
    auto* label = new LabelWidget(text, FONT_TEXT);
    label->SetColor(0, Color::White);
    label->SizeToFit();
    label->mHAlignment = 1;
    label->mVAlignment = 0;
    AddWidget(label);
    return label;
}

EditWidget* ServerSelect::NewField(int id) {
    auto* field = new EditWidget(id, this);
    field->SetFont(FONT_BIG_TEXT);
    field->SetColor(EditWidget::COLOR_BKG, Color::Black);
    field->SetColor(EditWidget::COLOR_TEXT, Color::White);
    field->mKeyboardType = KEYBOARD_NUMBERS_AND_PUNCTUATION;
    field->mBorderStyle = EDIT_BORDER_LINE;
    field->mReturnKeyType = RETURN_KEY_DONE;
    AddWidget(field);
    return field;
}

// The field stands for the whole row, so field and label must be added and removed together.
bool ServerSelect::VersionShown() const { return mVersionEdit->mParent == this; }

void ServerSelect::Setup(const std::string& server, const std::string& apiKey, const int& version,
                         const bool& hideVersion) {
    mServerEdit->SetText(StringToWString(server));
    mAppKeyEdit->SetText(StringToWString(apiKey));
    mVersionEdit->SetText(std::to_wstring(version));
    // Both branches test the present state, so repeated calls with the same flag neither add nor
    // remove twice. A hidden field keeps its text, and GetVersion still reads it.
    if (hideVersion && VersionShown()) {
        RemoveWidget(mVersionEdit);
        RemoveWidget(mVersionLabel);
    } else if (!hideVersion && !VersionShown()) {
        AddWidget(mVersionEdit);
        AddWidget(mVersionLabel);
    }
}

std::string ServerSelect::GetServer() const { return WStringToString(mServerEdit->mString); }

std::string ServerSelect::GetApiKey() const { return WStringToString(mAppKeyEdit->mString); }

int ServerSelect::GetVersion() const {
    int32_t version = 0;
    // A typed 0 and an unreadable text give the same result.
    if (!StringToInt(WStringToString(mVersionEdit->mString), &version)) return 0;
    return version;
}

void ServerSelect::Layout() {
    const int fontHeight = FONT_BIG_TEXT != nullptr ? FONT_BIG_TEXT->GetHeight() : 0;
    const int h = std::max(mAppKeyLabel->mHeight, fontHeight);
    // The height must be set before the base layout, and the area's position and width are read
    // after it. With h = 20 this reserves 100 pixels, while three rows and two gaps take 80.
    mFreeArea.mHeight = static_cast<int>(10.0f + 4.5f * static_cast<float>(h));
    ActionSheet::Layout();
    const int labelWidth = std::max(mServerLabel->mWidth, mAppKeyLabel->mWidth);
    int y = mFreeArea.mY;
    for (auto [label, field] : {std::pair{mServerLabel, mServerEdit}, std::pair{mAppKeyLabel, mAppKeyEdit},
                                std::pair{mVersionLabel, mVersionEdit}}) {
        label->Resize(mFreeArea.mX, y, labelWidth, h);
        // In an area 300 wide with labels of 60, the field starts at 70 and is 230 wide.
        field->Resize(mFreeArea.mX + labelWidth + kRowGap, y, mFreeArea.mWidth - labelWidth - kRowGap, h);
        y += h + kRowGap;
    }
}

bool ServerSelect::IsAcceptableServer(const std::string& url) {
    const std::string text = Lower(url);
    const bool https = text.rfind("https://", 0) == 0;
    const bool http = text.rfind("http://", 0) == 0;
    if (!https && !http) return false;
    const std::string rest = text.substr(https ? 8 : 7);
    // The authority ends at the first slash, question mark or hash, so an "@" later in the path
    // does no harm.
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    // A user part ("127.0.0.1@elsewhere") would hide the real host.
    if (authority.find('@') != std::string::npos || authority.find_first_of(" \t\\") != std::string::npos)
        return false;
    const std::string host = HostOf(authority);
    if (host.empty()) return false;
    if (https) return true;
    return host == "localhost" || host == "[::1]" || IsLoopbackQuad(host);
}

} // namespace Nuzo
