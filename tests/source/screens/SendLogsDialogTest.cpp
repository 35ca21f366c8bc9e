// The log mailing sheet opened by four fingers on the main menu: it opens
// with the logger's recipient, sends to an edited address (which stays the
// recipient), and "Cancel" sends nothing and changes nothing.

#include "NuzoAppFramework/log/LogMailComposer.h"
#include "NuzoAppFramework/log/QokLogger.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "source/screens/MainMenu.h"
#include "source/screens/SendLogsDialog.h"
#include "tests/source/screens/ScreenTestSupport.h"

namespace {

using Nuzo::SendLogsDialog;
using Nuzo::ZorORAre;

// The platform's mail composer as the test sees it: who each mail went to.
struct RecordingComposer : Nuzo::LogMailComposer {
    bool ComposeMail(const std::string& recipient, const std::string&, const Nuzo::LogMailBody&) override {
        recipients.push_back(recipient);
        return true;
    }
    std::vector<std::string> recipients;
};

class SendLogsDialogTest : public ZrTest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        mRecipient = Nuzo::QokLogger::GetLogsRecipient();
        Nuzo::QokLogger::SetMailComposer(&mComposer);
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        Nuzo::QokLogger::SetMailComposer(nullptr);
        Nuzo::QokLogger::SetLogsRecipient(mRecipient);
    }
    // Four fingers down on the main menu, then lifted.
    SendLogsDialog* FourFingers(ZorORAre& app) {
        for (int finger = 0; finger < 4; ++finger) {
            Nuzo::_Touch touch;
            touch.mX = touch.mY = -10.0f; // outside the view: no widget is pressed
            app.TouchBegan(&touch);
        }
        Nuzo::_Touch lifted;
        lifted.mX = lifted.mY = -10.0f;
        app.TouchEnded(&lifted);
        for (int frame = 0; frame < 15; ++frame) Frame();
        return dynamic_cast<Nuzo::MainMenu*>(app.mMainMenu)->mSendLogsDialog.get();
    }

    RecordingComposer mComposer;
    std::string mRecipient;
};

TEST_F(SendLogsDialogTest, TheSheetOpensWithTheRecipientAndSendsToAnEditedAddress) {
    ZorORAre& app = Loaded();
    Nuzo::QokLogger::SetLogsRecipient("first@zororare.example");
    SendLogsDialog* sheet = FourFingers(app);
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(sheet->mParent, nullptr) << "presented";
    EXPECT_EQ(sheet->mEmailEdit->mString, L"first@zororare.example");
    EXPECT_EQ(Golden(Shot(), "log_sheet.png"), "");

    sheet->mEmailEdit->SetText(L"dev@zororare.example");
    Answer(app, SendLogsDialog::BUTTON_CANCEL);
    EXPECT_TRUE(mComposer.recipients.empty()) << "Cancel sends nothing";
    EXPECT_EQ(Nuzo::QokLogger::GetLogsRecipient(), "first@zororare.example");

    sheet = FourFingers(app);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->mEmailEdit->mString, L"first@zororare.example") << "a fresh sheet, the recipient unchanged";
    sheet->mEmailEdit->SetText(L"dev@zororare.example");
    Answer(app, SendLogsDialog::BUTTON_SEND);
    EXPECT_EQ(mComposer.recipients, std::vector<std::string>{"dev@zororare.example"});
    EXPECT_EQ(Nuzo::QokLogger::GetLogsRecipient(), "dev@zororare.example") << "and for later mailings";
    EXPECT_EQ(sheet->mParent, nullptr) << "it has slid away";
}

// The whole address field shows on the screen: as wide as the sheet's free
// area allows in portrait (320 points where there is room), and in
// landscape high enough on the panel, which gives up part of its free area.
TEST_F(SendLogsDialogTest, TheAddressFieldShowsWholeOnTheScreenInBothOrientations) {
    ZorORAre& app = Loaded();
    struct Row {
        const char* name;
        bool landscape;
        int fieldWidth;
    };
    for (const Row& row : {Row{"portrait", false, 280}, Row{"landscape", true, SendLogsDialog::kFieldWidth}}) {
        SCOPED_TRACE(row.name);
        if (row.landscape) {
            // As the shell turns the device.
            ::NuzoAppBridge_GraphicsSetWorldRotation(90.0f);
            ::NuzoAppBridge_InterfaceOrientationChanged(Nuzo::UI_ORIENTATION_LANDSCAPE_LEFT);
        }
        Settle(app);
        SendLogsDialog* sheet = FourFingers(app);
        ASSERT_NE(sheet, nullptr);
        for (int frame = 0; frame < 30; ++frame) Frame();
        const Nuzo::EditWidget& field = *sheet->mEmailEdit;
        const int left = sheet->mX + field.mX;
        const int top = sheet->mY + field.mY;
        EXPECT_EQ(field.mWidth, row.fieldWidth);
        EXPECT_GT(field.mHeight, 0);
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(left + field.mWidth, app.mWidth);
        EXPECT_LE(top + field.mHeight, app.mHeight);
        if (row.landscape) {
            EXPECT_EQ(Golden(Shot(), "log_sheet_landscape.png"), "");
        }
        Answer(app, SendLogsDialog::BUTTON_CANCEL);
    }
}

} // namespace
