// The interface-state tables against the table of states as the game's
// design gives it, written here in its own form (the slots each state shows,
// the slots it keeps inactive, the status-bar and idle-timer flags).

#include "source/app/InterfaceStateTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Nuzo;

// Holds the expected table by hand, one row per interface state, so the first test can expand each
// row to a full line of slots and compare it with the game's arrays. The other two tests check the
// drawing order and the lookup by slot and state against literals of their own.
struct StateRow {
    int state;
    // Slots expected to hold 1 in the state's line; a slot in neither list is expected to hold 0.
    std::vector<int> shown;
    // Slots expected to hold -1, which the lookup still counts as in: slot 4 in state 22 is one.
    std::vector<int> inactive;
    int statusBar;
    // 0 in state 21 alone, 1 in the others.
    int idleTimer;
};

// clang-format off
const StateRow kStates[] = {
    {0, {0}, {}, 0, 1},        {1, {1}, {}, 0, 1},        {2, {2, 3}, {}, 0, 1},
    {3, {2, 6}, {}, 1, 1},     {4, {2, 6}, {4}, 1, 1},    {5, {2, 22}, {4}, 1, 1},
    {6, {2, 13}, {}, 0, 1},    {7, {13}, {4}, 0, 1},      {8, {2, 13}, {}, 0, 1},
    {9, {2, 13}, {}, 0, 1},    {10, {2, 13}, {}, 0, 1},   {11, {2, 13}, {}, 0, 1},
    {12, {13}, {4}, 0, 1},     {13, {2, 7}, {}, 0, 1},    {14, {7}, {4}, 0, 1},
    {15, {7}, {4}, 0, 1},      {16, {2, 15}, {}, 0, 1},   {17, {2, 16}, {}, 0, 1},
    {18, {2, 17}, {}, 0, 1},   {19, {8}, {}, 0, 1},       {20, {8}, {}, 0, 1},
    {21, {4, 5}, {}, 0, 0},    {22, {9}, {4}, 0, 1},      {23, {10}, {4}, 0, 1},
    {24, {11}, {4}, 0, 1},     {25, {12}, {4}, 0, 1},     {26, {18}, {4}, 0, 1},
    {27, {2, 14}, {}, 0, 1},   {28, {19}, {}, 0, 1},      {29, {19}, {}, 0, 1},
    {30, {19}, {}, 0, 1},      {31, {22}, {}, 1, 1},      {32, {13}, {}, 0, 1},
    {33, {7}, {}, 0, 1},       {34, {20}, {}, 0, 1},      {35, {22}, {}, 1, 1},
    {36, {13}, {}, 0, 1},      {37, {7}, {}, 0, 1},       {38, {21}, {}, 0, 1},
    {39, {21}, {}, 0, 1},      {40, {18}, {}, 0, 1},      {41, {23}, {}, 0, 1},
    {42, {24}, {}, 0, 1},      {43, {25}, {}, 0, 1},      {44, {26}, {}, 0, 1},
};
// clang-format on

TEST(InterfaceStateTables, EveryStateShowsExactlyItsSlots) {
    // Stops the test on a wrong row count, before row.state is used as an index into the game's
    // arrays.
    ASSERT_EQ(std::size(kStates), static_cast<size_t>(kNumInterfaceStates));
    for (const StateRow& row : kStates) {
        SCOPED_TRACE("state " + std::to_string(row.state));
        std::vector<int> expected(kNumScreenSlots, 0);
        for (int slot : row.shown) expected[slot] = 1;
        // Written after the shown slots, so -1 would win for a slot in both lists. State 4 gives 1
        // at slots 2 and 6, -1 at slot 4 and 0 elsewhere.
        for (int slot : row.inactive) expected[slot] = -1;
        std::vector<int> actual(gInterfaceStateParams[row.state], gInterfaceStateParams[row.state] + kNumScreenSlots);
        EXPECT_EQ(actual, expected);
        EXPECT_EQ(gInterfaceStateStatusBar[row.state], row.statusBar);
        EXPECT_EQ(gInterfaceStateIdleTimer[row.state], row.idleTimer);
    }
}

TEST(InterfaceStateTables, SlotsDrawInTheirFixedOrder) {
    // Indexed by slot, and values may repeat. If kNumScreenSlots grew, the entries not given here
    // would be 0.
    const int expected[kNumScreenSlots] = {0, 0, 10, 40, 20, 30, 40, 40, 40, 40, 40, 40, 40, 40,
                                           40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40};
    for (int slot = 0; slot < kNumScreenSlots; ++slot) EXPECT_EQ(gWidgetZOrder[slot], expected[slot]) << slot;
}

TEST(InterfaceStateTables, WidgetIsInForStateChecksItsBounds) {
    // Slot 26 with state 44 is the last valid pair; slot 27, state 45 and -1 for either must give
    // false.
    struct Row {
        int slot, state;
        bool in;
    } rows[] = {
        {4, 22, true},  {4, 21, true},   {0, 0, true},    {3, 2, true},   {3, 3, false},
        {27, 0, false}, {0, 45, false},  {-1, 0, false},  {0, -1, false}, {26, 44, true},
        {1, 1, true},   {1, 2, false},   {2, 19, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(WidgetIsInForState(row.slot, row.state), row.in) << "slot " << row.slot << " state " << row.state;
}

} // namespace
