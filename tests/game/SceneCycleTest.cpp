#include "SceneDriver.h"

#include "LiveAllocations.h"

#include "Entity.h"
#include "Input.h"
#include "assets/Asset.h"
#include "assets/Assets.h"

#include <malloc.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

using namespace Vantor;

namespace {

// The digit keys start the cycle; the main scene adds the keyboard columns to
// the same masks, so only from the first game on do the letters work in the menu.
TEST(SceneCycle, LetterKeysWorkInTheMenuOnlyAfterTheFirstGame) {
    SceneDriver game;
    game.StartOnMenu();
    game.Steps(1);

    for (int letter : {KEY_Q, KEY_G, KEY_B}) {
        auto before = SceneDriver::Decks();
        game.Press(letter);
        game.Steps(10);
        game.Release(letter);
        EXPECT_EQ(game.Menu()->holdTime, 0.0);
        EXPECT_FALSE(game.Menu()->anyPadHeld);
        EXPECT_TRUE(SceneDriver::NewDecks(before, SceneDriver::Decks()).empty()) << "no tone on the first visit";
    }

    game.PlayFromMenu();
    game.IdleBackToMenu();
    game.Steps(1);

    struct LetterPad { int key; int pad; };
    for (LetterPad lp : {LetterPad{KEY_Q, 0}, LetterPad{KEY_S, 1}, LetterPad{KEY_C, 2}, LetterPad{KEY_F, 3},
                         LetterPad{KEY_B, 4}}) {
        SCOPED_TRACE(lp.key);
        auto before = SceneDriver::Decks();
        game.Press(lp.key);
        game.Steps(10);
        EXPECT_NEAR(game.Menu()->holdTime, 10 * 0.016, 1e-9);
        EXPECT_EQ(game.Menu()->platforms[lp.pad]->color.r, 1.0f) << "its own pad pulses";
        auto tones = SceneDriver::NewDecks(before, SceneDriver::Decks());
        ASSERT_EQ(tones.size(), 1u);
        EXPECT_EQ(tones[0]->pan, -1.0f + 0.5f * lp.pad);
        game.Release(lp.key);
        game.Steps(1);
    }
}

TEST(SceneCycle, PadMasksHoldTheDigitThenTheColumn) {
    SceneDriver game;
    game.StartOnMenu();
    game.Steps(1);
    EXPECT_EQ(Input::instance->masks["P1"], std::vector<int>({KEY_1}));
    game.PlayFromMenu();
    const std::map<std::string, std::vector<int>> expected = {
        {"P1", {KEY_1, KEY_Q, KEY_A, KEY_Z}}, {"P2", {KEY_2, KEY_W, KEY_S, KEY_X}},
        {"P3", {KEY_3, KEY_E, KEY_D, KEY_C}}, {"P4", {KEY_4, KEY_R, KEY_F, KEY_V}},
        {"P5", {KEY_5, KEY_T, KEY_G, KEY_B}}};
    for (const auto& [mask, keys] : expected) EXPECT_EQ(Input::instance->masks[mask], keys) << mask;
    // Defining them again on every visit adds nothing.
    game.IdleBackToMenu();
    game.PlayFromMenu();
    for (const auto& [mask, keys] : expected) EXPECT_EQ(Input::instance->masks[mask], keys) << mask;
}

// What one trip round the cycle may leave behind: nothing. The assets with
// their reference counts and the decks (and, counted apart, the live objects)
// must be the same after many trips as after the first ones.
struct CycleSnapshot {
    std::map<std::string, int> assetReferences;
    size_t decks = 0;
    size_t mallocInUse = 0;

    static CycleSnapshot Take() {
        CycleSnapshot s;
        for (Asset* asset : Assets::instance->assets) s.assetReferences[asset->filename] += asset->refCount;
        s.decks = Audio::instance->decks.size();
        s.mallocInUse = mallinfo2().uordblks;
        return s;
    }
};

// Pad tones are one-shot decks that free themselves once OpenAL has played
// them, which takes wall-clock time, not game time: let them drain.
void WaitForTonesToFinish(SceneDriver& game) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto oneShots = [] {
        int count = 0;
        for (AudioDeck* deck : SceneDriver::Decks()) count += deck->freeAfterPlay ? 1 : 0;
        return count;
    };
    while (oneShots() > 0 && std::chrono::steady_clock::now() < deadline) {
        game.Steps(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(oneShots(), 0) << "a pad tone never finished";
}

TEST(SceneCycle, GoingRoundManyTimesLeavesNothingBehind) {
    SceneDriver game;
    game.StartOnMenu();
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        game.PlayFromMenu();
        game.IdleBackToMenu();
    }
    WaitForTonesToFinish(game);
    CycleSnapshot first = CycleSnapshot::Take();
    // Counted with the first snapshot alive on both sides.
    long liveAfterFirst = LiveAllocations();
    ASSERT_FALSE(first.assetReferences.empty());

    constexpr int kTrips = 8;
    for (int trip = 0; trip < kTrips; ++trip) {
        game.PlayFromMenu();
        game.IdleBackToMenu();
    }
    WaitForTonesToFinish(game);
    long liveBeforeLater = LiveAllocations();
    CycleSnapshot later = CycleSnapshot::Take();

    EXPECT_EQ(liveBeforeLater, liveAfterFirst) << "objects left behind by " << kTrips << " trips";
    EXPECT_EQ(later.assetReferences, first.assetReferences);
    EXPECT_EQ(later.decks, first.decks);
    // C allocations (the decoders, OpenAL) drift by a few kilobytes with the
    // allocator's caches; a leaked sound stream alone would be far more.
    EXPECT_LT(later.mallocInUse, first.mallocInUse + 64 * 1024)
        << "malloc grew by " << (later.mallocInUse - first.mallocInUse) << " bytes over " << kTrips << " trips";
}

} // namespace
