/*
 * Names the interface states, numbered from 0 to 44. The application's state tables go by these
 * numbers, so a changed value has to be matched there. Some screens have several numbers, one for
 * each place they are reached from, and a test for such a screen has to cover them all.
 */
#pragma once
// The interface states of the game, by number: what the screen slots show in
// each is in the application's state tables.

namespace Nuzo {

inline constexpr int kStateLoading = 0;
inline constexpr int kStateSplash = 1;
inline constexpr int kStateMainMenu = 2;
inline constexpr int kStateOptionsFromMenu = 3;
inline constexpr int kStateOptionsOverGame = 4;          // modes 0, 1 and 3
inline constexpr int kStateTurboOptionsOverGame = 5;
inline constexpr int kStateHelpFromMenu = 6;
inline constexpr int kStateHelpOverGame = 7;             // modes 0, 1 and 3
// States 9 to 11 have no constant of their own: the third page is kStateTurboTutorialFirst + 2 =
// 10.
inline constexpr int kStateTurboTutorialFirst = 8;       // pages 8 to 11
inline constexpr int kStateTurboHelpOverGame = 12;
// Scores have five numbers: 13 to 15 here, and 33 and 37 for turbo.
inline constexpr int kStateScoresFromMenu = 13;
inline constexpr int kStateScoresOverGame = 14;          // from the options
inline constexpr int kStateScoresFromGameOver = 15;
inline constexpr int kStateLogin = 16;
inline constexpr int kStateClientUpdate = 17;
inline constexpr int kStateCoinAward = 18;
inline constexpr int kStateHub = 19;
inline constexpr int kStateHubAfterGame = 20;
inline constexpr int kStatePlaying = 21;
inline constexpr int kStateNameEntry = 22;
inline constexpr int kStateGameOver = 23;
inline constexpr int kStateMedal = 24;
inline constexpr int kStateBoostValidation = 25;
inline constexpr int kStateCoinLimit = 26;
inline constexpr int kStateMoreGames = 27;
inline constexpr int kStateCoinStoreFromHub = 28;
inline constexpr int kStateCoinStoreFromBoosts = 29;
inline constexpr int kStateCoinStoreFromHarvest = 30;
// Options, help and scores stand in the same order at 35 to 37, each 4 above its number here.
inline constexpr int kStateTurboOptionsFromHub = 31;
inline constexpr int kStateTurboHelpFromHub = 32;
inline constexpr int kStateTurboScoresFromHub = 33;
inline constexpr int kStateBoostMenu = 34;
inline constexpr int kStateTurboOptionsFromBoosts = 35;
inline constexpr int kStateTurboHelpFromBoosts = 36;
inline constexpr int kStateTurboScoresFromBoosts = 37;
inline constexpr int kStateThankYou = 38;
inline constexpr int kStateThankYouForHarvest = 39;
inline constexpr int kStateXpLimit = 40;
inline constexpr int kStateLevelUp = 41;
inline constexpr int kStateHarvest = 42;
inline constexpr int kStateShareRareGem = 43;
inline constexpr int kStateNoShares = 44;

} // namespace Nuzo
