// The frame loop on the scripted platform: fixed steps against a virtual
// millisecond clock, scene switches at the end of a frame, focus, quit, Escape.

#include "Recorders.h"
#include "TestGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <limits>

using namespace Vantor;

namespace {

// A game whose clock moves only when the test moves it.
class GameLoop : public ::testing::Test {
protected:
    GameLoop() { tg.script().frameMs = 0; }

    // Requests `name` and runs the first frame, at the end of which it begins.
    RecordingScene* Start(const std::string& name) {
        auto* scene = new RecordingScene(journal, name);
        game().SetScene(scene);
        tg.RunFrames(1);
        return scene;
    }
    // Runs one frame `ms` after the clock's current reading.
    void FrameAfter(uint32_t ms) {
        tg.script().Advance(ms);
        game().Step();
    }
    Game& game() { return tg.game(); }

    Journal journal; // outlives the game, whose scenes write to it when deleted
    TestGame tg;
};

TEST_F(GameLoop, FirstFrameRunsWithoutSceneAndEndsByBeginningTheRequestedOne) {
    auto* scene = new RecordingScene(journal, "A");
    game().SetScene(scene);
    tg.script().Advance(40); // time for two steps, but there is no scene to update yet
    game().Step();
    EXPECT_EQ(journal, Journal{"A.Begin"});
    EXPECT_EQ(game().scene, scene);
    EXPECT_EQ(scene->game, &game());
    EXPECT_EQ(game().nextScene, nullptr);
}

// Steps owed by the clock: at most four per frame, and a frame that ran four
// drops the rest of the backlog. Run once well clear of the clock's wrap and
// once across it (the clock is an unsigned 32-bit count compared as signed).
TEST_F(GameLoop, FrameRunsStepsOwedByTheClockAndDropsBacklogAfterFour) {
    struct Case {
        uint32_t elapsed;
        int steps;
        int32_t behindNow; // now - lastTime after the frame
    };
    const Case cases[] = {{15, 0, 15}, {16, 1, 0}, {40, 2, 8}, {63, 3, 15}, {64, 4, 0}, {100, 4, 0}};
    const uint32_t bases[] = {1000u, std::numeric_limits<uint32_t>::max() - 20u};

    for (uint32_t base : bases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "base " << base << ", frame " << c.elapsed << " ms after lastTime");
            Journal log;
            TestGame t;
            t.script().frameMs = 0;
            auto* scene = new RecordingScene(log, "S");
            std::vector<double> deltas;
            scene->onUpdate = [&](RecordingScene&) { deltas.push_back(deltaTime); };
            t.game().SetScene(scene);
            t.game().Step();
            t.script().SetTime(base);
            t.game().lastTime = base;

            t.script().SetTime(base + c.elapsed);
            size_t mark = log.size();
            t.game().Step();

            EXPECT_EQ(scene->updates, c.steps);
            EXPECT_EQ(ClockDifference(t.script().Time(), t.game().lastTime), c.behindNow);
            EXPECT_EQ(std::count(log.begin() + static_cast<long>(mark), log.end(), "S.Render"), 1)
                << "every frame renders once, whether or not a step ran";
            for (double d : deltas) EXPECT_EQ(d, 0.016);
        }
    }
}

TEST_F(GameLoop, BacklogIsWorkedOffAcrossFramesAtTheStepRate) {
    RecordingScene* scene = Start("A");
    // 10 frames of 10 ms: 100 ms of clock owe six 16 ms steps (96 ms).
    for (int i = 0; i < 10; ++i) FrameAfter(10);
    EXPECT_EQ(scene->updates, 6);
}

TEST_F(GameLoop, SwitchRequestedDuringAStepTakesEffectAfterRenderAndPresentation) {
    RecordingScene* a = Start("A");
    auto* b = new RecordingScene(journal, "B");
    uint32_t beginTime = 0;
    b->onBegin = [&](RecordingScene&) { beginTime = tg.script().Time(); };
    a->onUpdate = [&](RecordingScene& self) {
        if (self.updates == 1) game().SetScene(b);
    };
    tg.script().frameMs = 5; // the swap moves the clock, so Begin can tell it ran after the swap

    size_t mark = journal.size();
    tg.script().Advance(48); // three steps
    uint32_t frameTime = tg.script().Time();
    game().Step();

    EXPECT_EQ(Since(journal, mark),
              (Journal{"A.Update", "A.Update", "A.Update", "A.Render", "A.End", "B.Begin", "A.deleted"}));
    EXPECT_EQ(beginTime, frameTime + 5) << "B began only after the frame was presented";
    EXPECT_EQ(game().scene, b);

    mark = journal.size();
    FrameAfter(11); // 16 ms since the last step, counting the 5 ms swap
    EXPECT_EQ(Since(journal, mark), (Journal{"B.Update", "B.Render"}));
}

TEST_F(GameLoop, LaterRequestInTheSameFrameReplacesAndFreesTheEarlierOne) {
    Start("A");
    game().SetScene(new RecordingScene(journal, "B"));
    game().SetScene(new RecordingScene(journal, "C"));
    EXPECT_EQ(journal.back(), "B.deleted");
    size_t mark = journal.size();
    FrameAfter(0);
    EXPECT_EQ(Since(journal, mark), (Journal{"A.Render", "A.End", "C.Begin", "A.deleted"}));
}

TEST_F(GameLoop, SceneWhoseEndRequestsAnotherSceneHandsOverToThatOne) {
    RecordingScene* a = Start("A");
    auto* c = new RecordingScene(journal, "C");
    a->onEnd = [&](RecordingScene&) { game().SetScene(c); };
    game().SetScene(new RecordingScene(journal, "B"));
    size_t mark = journal.size();
    FrameAfter(0);
    EXPECT_EQ(Since(journal, mark), (Journal{"A.Render", "A.End", "B.deleted", "C.Begin", "A.deleted"}));
    EXPECT_EQ(game().scene, c);
}

TEST_F(GameLoop, EndThatWithdrawsTheRequestLeavesTheGameWithoutScene) {
    RecordingScene* a = Start("A");
    a->onEnd = [&](RecordingScene&) { game().SetScene(nullptr); };
    game().SetScene(new RecordingScene(journal, "B"));
    FrameAfter(0);
    EXPECT_EQ(game().scene, nullptr);
    EXPECT_EQ(game().nextScene, nullptr);

    size_t mark = journal.size();
    FrameAfter(100); // steps and drawing with no scene: nothing to call
    EXPECT_EQ(Since(journal, mark), Journal{});
    EXPECT_EQ(game().StepsLastFrame(), 4);
}

TEST_F(GameLoop, InactiveWindowHoldsTheSceneAndReactivationCatchesUpAtMostFourSteps) {
    RecordingScene* scene = Start("A");
    FrameAfter(16);
    ASSERT_EQ(scene->updates, 1);

    uint32_t lostFocus = tg.script().Time();
    tg.script().SetActive(false);
    tg.script().At(lostFocus + 3000, [&] { tg.script().SetActive(true); });
    size_t mark = journal.size();
    game().Step(); // waits (on the virtual clock) until the focus comes back

    EXPECT_GE(ClockDifference(tg.script().Time(), lostFocus), 3000);
    EXPECT_EQ(Since(journal, mark), (Journal{"A.Update", "A.Update", "A.Update", "A.Update", "A.Render"}))
        << "nothing ran while inactive; then four catch-up steps and one render";
    EXPECT_EQ(game().lastTime, tg.script().Time()) << "the rest of the three seconds is dropped";
}

TEST_F(GameLoop, ClosingTheWindowEndsMainAfterTheCurrentFrame) {
    RecordingScene* scene = Start("A");
    tg.script().frameMs = 16;
    uint32_t closeAt = tg.script().Time() + 16 * 5;
    tg.script().At(closeAt, [&] { tg.script().RequestQuit(); });
    bool renderedAfterQuit = false;
    scene->onRender = [&](RecordingScene&) { renderedAfterQuit = renderedAfterQuit || game().quit; };

    game().Main();

    EXPECT_TRUE(game().quit);
    EXPECT_TRUE(renderedAfterQuit) << "the frame in which the close arrived still completes";
    EXPECT_EQ(ClockDifference(tg.script().Time(), closeAt), 16) << "no frame after that one";
}

TEST_F(GameLoop, QuitAlreadySetPreventsTheFirstFrame) {
    Start("A");
    size_t mark = journal.size();
    game().quit = true;
    game().Main();
    EXPECT_EQ(Since(journal, mark), Journal{});
}

// A close request for a window that does not have the focus (closed from a
// task bar) must still end the game rather than wait for the focus forever.
TEST_F(GameLoop, ClosingAnInactiveWindowStillEndsMain) {
    Start("A");
    tg.script().frameMs = 16;
    tg.script().At(tg.script().Time() + 100, [&] { tg.script().SetActive(false); });
    tg.script().At(tg.script().Time() + 500, [&] { tg.script().RequestQuit(); });
    game().Main();
    EXPECT_TRUE(game().quit);
    EXPECT_FALSE(tg.script().IsWindowActive());
}

// Escape ends the process from inside the scene update in which it is held:
// no later step and no render runs. The dying process keeps its diary in a file
// (its error stream also carries what exit handlers print).
TEST(GameLoopDeath, EscapeHeldDuringAStepExitsWithCode1AtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::string diary = testing::TempDir() + "escape-diary.txt";
    std::remove(diary.c_str());
    auto run = [&] {
        FILE* out = std::fopen(diary.c_str(), "w");
        Journal journal;
        TestGame tg;
        auto* scene = new RecordingScene(journal, "A");
        scene->onUpdate = [out](RecordingScene& self) {
            std::fprintf(out, "update %d\n", self.updates);
            std::fflush(out);
        };
        scene->onRender = [out](RecordingScene&) {
            std::fputs("render\n", out);
            std::fflush(out);
        };
        tg.game().SetScene(scene);
        tg.script().frameMs = 0;
        tg.game().Step();
        tg.script().Press(KEY_ESCAPE);
        tg.script().Advance(48);
        tg.game().Step();
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(1), "");
    std::ifstream in(diary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "update 1\n");
}

TEST(GameLoopDeath, EscapeHeldWithoutAStepDoesNothing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        Journal journal;
        TestGame tg;
        tg.game().SetScene(new RecordingScene(journal, "A"));
        tg.script().frameMs = 0;
        tg.game().Step();
        tg.script().Press(KEY_ESCAPE);
        tg.script().Advance(10); // no step owed: the key is sampled but never reaches a scene
        tg.game().Step();
        std::exit(0);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

} // namespace
