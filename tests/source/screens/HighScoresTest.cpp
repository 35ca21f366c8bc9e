// The high-score screen, its score view and the name entry in the real
// application: rank titles, tab hits, where BACK leads, RESET after its
// confirmation, and a classic game that ends with a high score, takes a
// typed name and keeps it in "profile.dat" across a restart.

#include "NuzoAppFramework/shell/EditManager.h"
#include "NuzoAppFramework/shell/NativeTextField.h"
#include "NuzoAppFramework/widgets/EditWidget.h"
#include "source/board/CBoardLmx2.h"
#include "source/profile/Profile.h"
#include "source/screens/HighScoreDialog.h"
#include "source/screens/HighScoreNameDialog.h"
#include "source/screens/ScoresWidget.h"
#include "tests/source/screens/ScreenTestSupport.h"

#include <string>

namespace {

using Nuzo::HighScoreDialog;
using Nuzo::HighScoreNameDialog;
using Nuzo::Profile;
using Nuzo::ScoresWidget;
using Nuzo::ZorORAre;

// The text field the window shell puts over the game; the headless run has
// none, so this one keeps the text the way the shell's field does.
class MemoryTextField : public Nuzo::NativeTextField, public Nuzo::TextFieldHost {
public:
    // The look and placement setters do nothing, because the tests only need the text and whether
    // the field is shown.
    void SetFrame(float, float, float, float) override {}
    void SetCenter(float, float) override {}
    void SetRotation(float) override {}
    void SetText(const std::u32string& text) override { mText = text; }
    std::u32string Text() const override { return mText; }
    void SetTextColor(float, float, float, float) override {}
    void SetBackgroundColor(float, float, float, float) override {}
    void SetReturnKeyType(int) override {}
    void SetBorderStyle(int) override {}
    void SetAutocapitalizationType(int) override {}
    void SetKeyboardType(int) override {}
    void SetEnablesReturnKeyAutomatically(bool) override {}
    // One object is both host and field, so the text the game sets and the text the test types end
    // up in the same mText.
    Nuzo::NativeTextField& SharedTextField() override { return *this; }
    void ShowTextField() override { mShown = true; }
    void HideTextField() override { mShown = false; }

    // Keys typed one by one, each offered to the field's delegate first, then Return.
    void TypeAndReturn(const std::wstring& keys) {
        // The delegate is the game's side of the edit and may refuse a key. Each key is offered as
        // an insertion of one character at the end of the text, replacing nothing, and is appended
        // only if accepted. That is how "Ada-9 Lovelace" stops at "Ada-9 Lo": the ninth character
        // and those after it are turned down.
        Nuzo::EditManagerDelegate* delegate = Nuzo::EditManager::GetManager()->Delegate();
        ASSERT_NE(delegate, nullptr);
        for (wchar_t key : keys) {
            const wchar_t one[2] = {key, 0};
            if (delegate->ShouldChangeCharacters(static_cast<int>(mText.size()), 0, one)) mText += char32_t(key);
        }
        // This stands for Return and runs even when no keys were given, which is how an empty name
        // is submitted.
        delegate->EditingEnded();
    }

    std::u32string mText;
    bool mShown = false;
};

// Puts the in-memory text field under the real application, so that a name can be typed without a
// window.
class HighScoresTest : public ZrTest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Nuzo::EditManager::GetManager()->SetHost(&mField);
    }
    void TearDown() override {
        // The base tears down first, while the host is still set. The pointer is then cleared
        // because mField dies with this fixture, and the edit manager would otherwise keep a
        // dangling host for the next test.
        ScreenFixture::TearDown();
        Nuzo::EditManager::GetManager()->SetHost(nullptr);
    }
    static HighScoreDialog& Scores(ZorORAre& app) {
        return *dynamic_cast<HighScoreDialog*>(app.mInterfaceWidgets[ZorORAre::SLOT_HIGH_SCORES]);
    }
    static HighScoreNameDialog& NameEntry(ZorORAre& app) {
        return *dynamic_cast<HighScoreNameDialog*>(app.mInterfaceWidgets[ZorORAre::SLOT_NAME_ENTRY]);
    }
    // A classic game played to its end with the score given; frames run
    // until the name entry or the game-over screen has come in.
    void ClassicGameEndsWith(ZorORAre& app, int score) {
        // Mode and seed are read by the new game, so both come before NewGame. The score is
        // written straight into the board just before the end, which makes the result independent
        // of play.
        app.mGameMode = ZorORAre::kModeClassic;
        app.mFixedBoardSeed = 5;
        app.NewGame();
        Settle(app);
        auto* board = dynamic_cast<Nuzo::CBoardLmx2*>(app.mBoard);
        ASSERT_NE(board, nullptr);
        board->mScore = score;
        board->EndGameNoMoves();
        // The end of the game takes some frames to leave the playing state. The wait is bounded,
        // so callers check the state they arrive in.
        for (int frame = 0; frame < 900 && app.mCurrentState == Nuzo::kStatePlaying; ++frame) Frame();
        Settle(app);
    }

    MemoryTextField mField;
};

// The gem count picks the first word of the title and the four level statistics pick the second.
// With 0 gems the word stays "New" while the levels move the title from Gemwasher to Digger to
// Jewelcrafter; 499 and 500 gems lie on either side of the step from "New" to "Junior".
TEST_F(HighScoresTest, RankTitlesFollowGemsAndTheFourLevelStatistics) {
    struct Row {
        int gems, bonus, classic, action, endless;
        const wchar_t* title;
    } rows[] = {
        {0, 0, 0, 0, 0, L"New Gemwasher"},          {499, 0, 0, 0, 0, L"New Gemwasher"},
        {500, 0, 0, 0, 0, L"Junior Gemwasher"},     {250000, 0, 0, 0, 0, L"Legendary Gemwasher"},
        {0, 0, 5, 3, 0, L"New Digger"},             {0, 80, 20, 12, 100, L"New Jewelcrafter"},
        {99999, 19, 9, 2, 49, L"Master Searcher"},
    };
    for (const Row& row : rows) {
        // Entries not named by a row stay zero, so only the five set below can affect the title.
        int stats[Profile::kNumStats] = {};
        stats[3] = row.gems;
        stats[8] = row.bonus;
        stats[9] = row.classic;
        stats[10] = row.action;
        stats[12] = row.endless;
        EXPECT_EQ(ScoresWidget::RankTitle(stats), row.title) << row.gems << " " << row.bonus;
    }
}

// The bar is 56 pixels high, so y 55 hits and y 56 gives -1. On a width of 320 a tab is 320 / 3 =
// 106 pixels wide: x 105 is the first tab, 106 the second, 212 the third. The two pixels left
// over, such as 319, still belong to the last tab.
TEST_F(HighScoresTest, TabsAreHitAcrossTheBarAndBackLeadsWhereTheScreenCameFrom) {
    struct Hit {
        int x, y, tab;
    } hits[] = {{0, 55, ScoresWidget::TAB_RANK},     {0, 56, -1},
                {105, 0, ScoresWidget::TAB_RANK},    {106, 30, ScoresWidget::TAB_CLASSIC},
                {212, 30, ScoresWidget::TAB_ACTION}, {319, 30, ScoresWidget::TAB_ACTION}};
    for (const Hit& hit : hits) EXPECT_EQ(ScoresWidget::TabAt(hit.x, hit.y, 320), hit.tab) << hit.x << "," << hit.y;
    // Each pair is the state the score screen was opened in and the state BACK returns to.
    const int back[][2] = {{15, 23}, {14, 4}, {33, 31}, {37, 35}, {13, 3}};
    for (const auto& row : back) EXPECT_EQ(HighScoreDialog::BackTarget(row[0]), row[1]) << row[0];
}

TEST_F(HighScoresTest, ResetEmptiesBothTablesOnlyOnceConfirmed) {
    ZorORAre& app = Loaded();
    Profile& profile = *app.mProfile;
    // The scores go in unsorted and the lowest comes last, so the newest entry is not the top row.
    // The action score follows them, so the classic table must still mark its own newest entry,
    // and RESET has a second table to empty.
    for (int score : {900, 1200, 300}) profile.EnterScore(L"Bo", ZorORAre::kModeClassic, score, 2);
    profile.EnterScore(L"Cy", ZorORAre::kModeAction, 5000, 4);
    Goto(app, 13);
    HighScoreDialog& scores = Scores(app);
    // The tab is set directly so that the picture shows the classic table whatever tab the screen
    // opened on.
    scores.mScoresWidget->mTab = ScoresWidget::TAB_CLASSIC;
    const Nuzo::CapturedFrame frame = Shot();
    EXPECT_EQ(Golden(frame, "high_scores.png"), "");
    // Probe: the last entry (300, third) is drawn green on its row.
    bool green = false;
    for (int y = 0; y < 300 && !green; ++y)
        for (int x = 45; x < 260 && !green; ++x) {
            const uint8_t* p = frame.PixelAt(x, y);
            green = p[1] > 200 && p[0] < 80 && p[2] < 80;
        }
    EXPECT_TRUE(green) << "the score just entered shows green";

    // Cancelling comes first, while there are still three scores to lose; RESET is then pressed
    // again because each answer settles one question.
    scores.ButtonDepress(HighScoreDialog::BUTTON_RESET);
    Answer(app, ZorORAre::kButtonCancel);
    EXPECT_EQ(profile.GetScoreCount(ZorORAre::kModeClassic), 3);
    scores.ButtonDepress(HighScoreDialog::BUTTON_RESET);
    Answer(app, ZorORAre::kButtonDanger);
    EXPECT_EQ(profile.GetScoreCount(ZorORAre::kModeClassic), 0);
    EXPECT_EQ(profile.GetScoreCount(ZorORAre::kModeAction), 0);
    scores.ButtonDepress(HighScoreDialog::BUTTON_BACK);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateOptionsFromMenu);
}

// Follows one name from the keyboard to the score table, through a restart, and into the next name
// entry, where it is offered again.
TEST_F(HighScoresTest, AClassicHighScoreTakesATypedNameThatTheTableShowsAndARestartKeeps) {
    ZorORAre& app = Loaded();
    ClassicGameEndsWith(app, 4321);
    ASSERT_EQ(app.mCurrentState, Nuzo::kStateNameEntry);
    HighScoreNameDialog& entry = NameEntry(app);
    EXPECT_EQ(app.mWidgetManager->mFocusWidget, entry.mNameEdit) << "the field has the keyboard";
    EXPECT_TRUE(mField.mShown);
    EXPECT_FALSE(entry.mNameEdit->mHideText) << "the name shows once the slide is over";
    const Nuzo::CapturedFrame frame = Shot();
    EXPECT_EQ(Golden(frame, "name_entry.png"), "");

    mField.TypeAndReturn(L"Ada-9 Lovelace");
    Settle(app);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateGameOver);
    EXPECT_EQ(entry.mName, L"Ada-9 Lo") << "eight characters at most, any character";
    Goto(app, 15);
    HighScoreDialog& scores = Scores(app);
    // The score just made was classic, yet the tab is still RANK: a new score does not move it
    // within the same run. After the restart below it opens on CLASSIC.
    EXPECT_EQ(scores.mScoresWidget->mTab, ScoresWidget::TAB_RANK) << "the tab is chosen at start-up";
    scores.mScoresWidget->mTab = ScoresWidget::TAB_CLASSIC;
    const wchar_t* name = nullptr;
    int score = 0;
    app.mProfile->GetScoreInfo(ZorORAre::kModeClassic, 0, &name, &score, nullptr);
    EXPECT_EQ(std::wstring(name), L"Ada-9 Lo");
    EXPECT_EQ(score, 4321);
    scores.ButtonDepress(HighScoreDialog::BUTTON_BACK);
    EXPECT_EQ(app.mCurrentState, Nuzo::kStateGameOver);
    Settle(app);

    ZorORAre& again = Restarted();
    // Name and score are fetched again from the restarted application's profile, so a match shows
    // that they were saved and loaded.
    again.mProfile->GetScoreInfo(ZorORAre::kModeClassic, 0, &name, &score, nullptr);
    EXPECT_EQ(std::wstring(name), L"Ada-9 Lo");
    EXPECT_EQ(again.mProfile->mLastName, L"Ada-9 Lo");
    EXPECT_EQ(Scores(again).mScoresWidget->mTab, ScoresWidget::TAB_CLASSIC) << "opens on the mode last scored in";

    // The next high score offers the last name; an empty submission keeps it.
    ClassicGameEndsWith(again, 5000);
    // 5000 beats the stored 4321, so the name entry appears again and the new score takes index 0.
    ASSERT_EQ(again.mCurrentState, Nuzo::kStateNameEntry);
    EXPECT_EQ(NameEntry(again).mNameEdit->mString, L"Ada-9 Lo");
    // The field is emptied first, so the submission really carries no text and the name can only
    // come from the one remembered.
    mField.mText.clear();
    mField.TypeAndReturn(L"");
    Settle(again);
    EXPECT_EQ(again.mCurrentState, Nuzo::kStateGameOver);
    again.mProfile->GetScoreInfo(ZorORAre::kModeClassic, 0, &name, &score, nullptr);
    EXPECT_EQ(std::wstring(name), L"Ada-9 Lo") << "entered under the last name, kept";
    EXPECT_EQ(score, 5000);
}

} // namespace
