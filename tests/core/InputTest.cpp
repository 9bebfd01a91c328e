// Keyboard sampling once per frame, key states per update step, named masks,
// and the engine's key-code table.

#include "Recorders.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <set>

using namespace Vantor;

namespace {

// What a scene saw of one mask in each update step.
struct StepView {
    // Whether any key of the mask is down in this step's state.
    bool held;
    // Down in this step but not in the previous one.
    bool pressed;
    // Defaulted equality lets whole vectors of views be compared with EXPECT_EQ.
    bool operator==(const StepView&) const = default;
};

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        // Time moves only through Advance in Frame, so each frame runs exactly the number of steps
        // asked for, and Frame(0) runs none.
        tg.script().frameMs = 0;
        auto* scene = new RecordingScene(journal, "S");
        scene->onUpdate = [this](RecordingScene&) {
            // Runs once per update step, so a frame returns one view per step, in step order.
            views.push_back({input().IsMaskKeyHeld("P1"), input().IsMaskKeyPressed("P1")});
        };
        tg.game().SetScene(scene);
        // This first step runs before the masks exist and before any key is scripted. P1 is then
        // bound to both KEY_1 and KEY_Q.
        tg.game().Step();
        input().DefineMaskKey(KEY_1, "P1");
        input().DefineMaskKey(KEY_Q, "P1");
    }
    Input& input() { return tg.game().input; }
    // One frame running `steps` update steps.
    std::vector<StepView> Frame(int steps) {
        views.clear();
        // Each update step is 16 ms of scripted time, so Advance(48) gives three steps.
        tg.script().Advance(16 * steps);
        tg.game().Step();
        return views;
    }

    Journal journal;
    TestGame tg;
    std::vector<StepView> views;
};

// Both the down and the up land before the frame's one sample, yet the sample still reads the key
// down. The next sample reads it up.
TEST_F(InputTest, TapBetweenFramesIsHeldInOneSampleAndPressedInOneStep) {
    tg.script().Tap(KEY_Q);
    EXPECT_EQ(Frame(1), (std::vector<StepView>{{true, true}}));
    EXPECT_EQ(Frame(1), (std::vector<StepView>{{false, false}}));
}

TEST_F(InputTest, KeyHeldThroughAFrameOfSeveralStepsIsPressedOnlyInTheFirst) {
    tg.script().Press(KEY_1);
    // All three steps share one keyboard sample. After the first step the previous state is held
    // as well, so pressed is true only once.
    EXPECT_EQ(Frame(3), (std::vector<StepView>{{true, true}, {true, false}, {true, false}}));
    EXPECT_EQ(Frame(1), (std::vector<StepView>{{true, false}}));
    tg.script().Release(KEY_1);
    EXPECT_EQ(Frame(1), (std::vector<StepView>{{false, false}}));
}

TEST_F(InputTest, TapSampledInAFrameWithoutAStepIsLost) {
    tg.script().Tap(KEY_Q);
    // The sample that saw the tap runs no step, and the next sample finds the key up.
    EXPECT_TRUE(Frame(0).empty());
    EXPECT_EQ(Frame(1), (std::vector<StepView>{{false, false}}));
}

TEST_F(InputTest, EitherKeyOfAMaskCounts) {
    tg.script().Press(KEY_1);
    Frame(1);
    tg.script().Press(KEY_Q);
    EXPECT_EQ(Frame(1), (std::vector<StepView>{{true, true}})) << "Q went down while 1 was held";
    tg.script().Release(KEY_1);
    // Q keeps the mask held after 1 goes up, and pressed stays false because no key of the mask
    // went down in this step.
    EXPECT_EQ(Frame(1), (std::vector<StepView>{{true, false}}));
}

TEST_F(InputTest, KeyDefinedTwiceInAMaskBehavesLikeOnce) {
    input().DefineMaskKey(KEY_W, "P2");
    input().DefineMaskKey(KEY_W, "P2");
    EXPECT_EQ(input().masks["P2"].size(), 2u) << "definition order is kept, duplicates included";
    tg.script().Press(KEY_W);
    Frame(1);
    // The duplicate entry reads the same key twice, so held and pressed come out as they would for
    // a single entry.
    EXPECT_TRUE(input().IsMaskKeyHeld("P2"));
    EXPECT_TRUE(input().IsMaskKeyPressed("P2"));
    tg.script().Release(KEY_W);
    Frame(1);
    EXPECT_FALSE(input().IsMaskKeyHeld("P2"));
    EXPECT_FALSE(input().IsMaskKeyPressed("P2"));
}

TEST_F(InputTest, AskingForAnUnknownMaskCreatesItEmpty) {
    // Looking up an unknown name inserts an empty mask, so the count goes from 0 to 1, and an
    // empty mask reads neither held nor pressed.
    EXPECT_EQ(input().masks.count("nothing"), 0u);
    EXPECT_FALSE(input().IsMaskKeyPressed("nothing"));
    ASSERT_EQ(input().masks.count("nothing"), 1u);
    EXPECT_TRUE(input().masks["nothing"].empty());
    EXPECT_FALSE(input().IsMaskKeyHeld("other"));
    EXPECT_EQ(input().masks.count("other"), 1u);
}

TEST_F(InputTest, ResetForgetsBothSteps) {
    tg.script().Press(KEY_1);
    Frame(1);
    // Reset clears the current state and the previous state alike.
    input().Reset();
    EXPECT_FALSE(input().IsKeyHeld(KEY_1));
    EXPECT_FALSE(input().previous[KEY_1]);
    // Codes outside 0..KEY_COUNT-1 read false.
    EXPECT_FALSE(input().IsKeyHeld(-1));
    EXPECT_FALSE(input().IsKeyHeld(KEY_COUNT));
}

// Every engine code is sampled through the platform's table: a code without a
// key never reads held even when every key is down (Escape aside: it would end
// the process).
TEST_F(InputTest, CodesWithoutAKeyNeverReadHeld) {
    // Escape is the only code left up.
    for (int code = 0; code < KEY_COUNT; ++code)
        if (code != KEY_ESCAPE) tg.script().Press(code);
    Frame(1);
    for (int code = 0; code < KEY_COUNT; ++code) {
        // The bound codes are 0 through KEY_MENU, except code 8. Escape is bound but is never
        // pressed here.
        bool bound = code <= KEY_MENU && code != 8 && code != KEY_ESCAPE;
        EXPECT_EQ(input().IsKeyHeld(code), bound) << "engine code " << code;
    }
}

TEST(KeyCodes, BoundCodesMapToDistinctPhysicalKeys) {
    std::set<int> scancodes;
    for (int code = 0; code < KEY_COUNT; ++code) {
        int sc = KeyScancode(code);
        // Code 8 and every code past KEY_MENU map to -1.
        if (code == 8 || code > KEY_MENU) {
            EXPECT_EQ(sc, -1) << "engine code " << code;
            continue;
        }
        // A bound code must name a real scancode, strictly above SDL_SCANCODE_UNKNOWN and below
        // SDL_NUM_SCANCODES.
        EXPECT_GT(sc, SDL_SCANCODE_UNKNOWN) << "engine code " << code;
        EXPECT_LT(sc, SDL_NUM_SCANCODES) << "engine code " << code;
        // The insert's second member is false when an earlier code has already claimed that
        // scancode.
        EXPECT_TRUE(scancodes.insert(sc).second) << "engine code " << code << " shares a key";
    }
    // The codes 0..KEY_MENU less code 8 number KEY_MENU, so with all of them distinct this also
    // pins KEY_MENU at 110.
    EXPECT_EQ(scancodes.size(), 110u);
}

// The pads are keyboard columns: a digit and the three letters below it, by
// physical position so that every layout plays the same.
TEST(KeyCodes, PadColumnsAreTheDigitRowAndTheLettersBelow) {
    struct Column {
        int digit, top, middle, bottom;
        SDL_Scancode want[4];
    };
    // Each row is one column: the digit, then the letters of the three rows under it, with the SDL
    // scancodes each must map to.
    const Column columns[] = {
        {KEY_1, KEY_Q, KEY_A, KEY_Z, {SDL_SCANCODE_1, SDL_SCANCODE_Q, SDL_SCANCODE_A, SDL_SCANCODE_Z}},
        {KEY_2, KEY_W, KEY_S, KEY_X, {SDL_SCANCODE_2, SDL_SCANCODE_W, SDL_SCANCODE_S, SDL_SCANCODE_X}},
        {KEY_3, KEY_E, KEY_D, KEY_C, {SDL_SCANCODE_3, SDL_SCANCODE_E, SDL_SCANCODE_D, SDL_SCANCODE_C}},
        {KEY_4, KEY_R, KEY_F, KEY_V, {SDL_SCANCODE_4, SDL_SCANCODE_R, SDL_SCANCODE_F, SDL_SCANCODE_V}},
        {KEY_5, KEY_T, KEY_G, KEY_B, {SDL_SCANCODE_5, SDL_SCANCODE_T, SDL_SCANCODE_G, SDL_SCANCODE_B}},
    };
    for (const Column& c : columns) {
        EXPECT_EQ(KeyScancode(c.digit), c.want[0]);
        EXPECT_EQ(KeyScancode(c.top), c.want[1]);
        EXPECT_EQ(KeyScancode(c.middle), c.want[2]);
        EXPECT_EQ(KeyScancode(c.bottom), c.want[3]);
    }
    EXPECT_EQ(KeyScancode(KEY_ESCAPE), SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(KeyScancode(KEY_KP1), SDL_SCANCODE_KP_1) << "the keypad is not the digit row";
}

} // namespace
