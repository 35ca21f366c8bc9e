/*
 * Follows dialogs through the application by id: DoDialog makes one, GetDialog finds it and
 * KillDialog ends it. A replaced dialog stops being found at once, yet its memory waits in
 * mDeleteQueue until UpdateFrames. Button events reach the application with the dialog's id worked
 * into the number.
 */
#include "tests/NuzoAppFramework/app/AppFixture.h"

#include "NuzoAppFramework/widgets/Dialog.h"

using namespace Nuzo;
using ZrTest::AppFixture;

TEST_F(AppFixture, DialogIsPlacedAndMadeModal) {
    mApp->InterfaceOrientationChanged(UI_ORIENTATION_LANDSCAPE_LEFT); // 480 x 320
    Dialog* dialog = mApp->DoDialog(5, true, L"head", L"lines", L"foot", 0);
    EXPECT_EQ(dialog->mX, 120);
    EXPECT_EQ(dialog->mY, 64);
    EXPECT_EQ(dialog->mWidth, 240);
    EXPECT_EQ(mApp->GetDialog(5), dialog);
    EXPECT_EQ(mApp->GetDialogCount(), 1);
    EXPECT_EQ(mApp->events, (std::vector<std::string>{"modal open"}));
}

TEST_F(AppFixture, ReplacedDialogIsDeletedAtTheEndOfTheStep) {
    Dialog* first = mApp->DoDialog(5, false, L"", L"", L"", 0);
    Dialog* second = mApp->DoDialog(5, false, L"", L"", L"", 0);
    EXPECT_EQ(mApp->GetDialog(5), second);
    // Reading the replaced dialog is valid only before UpdateFrames, which empties the queue that
    // still holds it.
    EXPECT_EQ(first->mResult, 0) << "killed without a result";
    ASSERT_EQ(mApp->mDeleteQueue.size(), 1u);
    EXPECT_EQ(mApp->mDeleteQueue.front(), first);
    mApp->UpdateFrames();
    EXPECT_TRUE(mApp->mDeleteQueue.empty());
    EXPECT_FALSE(mApp->KillDialog(99));
    EXPECT_TRUE(mApp->KillDialog(5));
    EXPECT_EQ(mApp->GetDialogCount(), 0);
}

TEST_F(AppFixture, DialogButtonsBecomeApplicationButtons) {
    struct Row {
        int button;
        std::vector<std::string> expected;
    };
    // Button 1000 adds 2000 to the dialog id and 1001 adds 3000, so dialog 5 gives 2005 and 3005;
    // button 7 yields no event.
    const Row rows[] = {{1000, {"press 2005", "depress 2005"}}, {1001, {"press 3005", "depress 3005"}}, {7, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        mApp->events.clear();
        mApp->DialogButtonPress(5, row.button);
        mApp->DialogButtonDepress(5, row.button);
        EXPECT_EQ(mApp->events, row.expected);
    }
}
