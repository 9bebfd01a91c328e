// The audio system without a sound device, as on a machine without a sound
// card: the game stays playable and silent, decks decode nothing, and their
// play-time clocks (which the game keeps its beat by) run on the engine clock.
#include "AudioTestHelpers.h"
#include "TestGame.h"
#include "audio/Audio.h"
#include "audio/AudioDeck.h"
#include "audio/OggDecoder.h"

#include <filesystem>

using namespace Vantor;
using namespace AudioFixtures;

namespace {

constexpr int kRate = 22050;

// Each test starts a TestGame with no sound device, captures standard error during startup to
// check the failure message, and writes a 0.4 s mono tone as tone.ogg into a temporary content
// directory.
class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the TestGame is built, since the device is opened during game startup.
        UseNoSoundDevice();
        testing::internal::CaptureStderr();
        test = std::make_unique<TestGame>();
        errors = testing::internal::GetCapturedStderr();
        // If an earlier test in the process opened a real device, these silent-mode checks cannot
        // hold, so the test is skipped.
        if (audio().HasDevice()) GTEST_SKIP() << "OpenAL was set up with a device earlier in this process";
        test->game().assets.SetContentPath(dir.path());
        tone = MakeAsset(dir, "tone.ogg", EncodeOgg(Tone(440, 0.4, kRate, 1), 1, kRate));
        ASSERT_NE(tone, nullptr);
    }

    Audio& audio() { return test->game().audio; }
    ScriptedPlatform& script() { return test->script(); }
    // Compares pointers only: a freed deck is never touched.
    bool Exists(const AudioDeck* deck) {
        for (auto& d : audio().decks)
            if (d.get() == deck) return true;
        return false;
    }
    // The music clock as the game reads it from a deck's channel.
    uint32_t MusicClock(const AudioDeck* deck) {
        const AudioChannel& c = *deck->channel;
        // Before the channel starts the clock reads 0; after that it is the time played before the
        // last start plus the engine time since that start.
        return c.started ? c.playedTime + (script().Time() - c.startTime) : 0;
    }

    TempDir dir;
    std::unique_ptr<TestGame> test;
    std::string errors;
    AudioAsset* tone = nullptr;
};

} // namespace

TEST_F(SilentAudioTest, MissingSoundCardIsReportedOnStandardError) {
    EXPECT_NE(errors.find("failed to open sound device\n"), std::string::npos) << errors;
}

TEST_F(SilentAudioTest, OneShotEndsAfterItsPlaysAndFreesItself) {
    // Tone length in whole ms: 8820 frames * 1000 / 22050 = 400.
    const uint32_t length = static_cast<uint32_t>(static_cast<size_t>(0.4 * kRate) * 1000 / kRate);
    for (int loops : {1, 3}) {
        SCOPED_TRACE(loops);
        AudioDeck* deck = audio().PlaySound(tone, loops);
        ASSERT_NE(deck, nullptr);
        EXPECT_EQ(tone->refCount, 2);
        // 40 ms short of the end the deck still exists; 80 ms later it has played every loop,
        // freed itself and returned its reference.
        test->RunFor(length * loops - 40);
        EXPECT_EQ(audio().decks.size(), 1u);
        test->RunFor(80);
        EXPECT_TRUE(audio().decks.empty());
        EXPECT_EQ(tone->refCount, 1);
    }
}

TEST_F(SilentAudioTest, EndlessDeckKeepsItsClockWithoutDecoding) {
    // After 10 s of a 0.4 s tone this deck is still there, so with default arguments it loops
    // without end.
    AudioDeck* deck = audio().PlaySound(tone);
    ASSERT_NE(deck, nullptr);
    const uint32_t start = script().Time();
    test->RunFor(10'000);
    ASSERT_EQ(audio().decks.size(), 1u);
    EXPECT_TRUE(deck->channel->started);
    // With no device the channel clock follows the engine clock exactly.
    EXPECT_EQ(MusicClock(deck), script().Time() - start);
    EXPECT_EQ(deck->channel->GetPlayTime(), MusicClock(deck));
    // Nothing was decoded, queued or even allocated for buffers.
    auto* ogg = dynamic_cast<OggDecoder*>(deck->decoder.get());
    ASSERT_NE(ogg, nullptr);
    // ov_pcm_tell at 0 shows the decoder never produced a sample.
    EXPECT_EQ(ov_pcm_tell(ogg->stream.get()), 0);
    EXPECT_EQ(deck->channel->queuedCount, 0);
    EXPECT_EQ(deck->channel->staging, nullptr);

    // Paused, the clock holds for 1000 ms; after Play it advances only by the time since resuming.
    deck->Pause();
    const uint32_t atPause = deck->channel->GetPlayTime();
    test->RunFor(1000);
    EXPECT_EQ(deck->channel->GetPlayTime(), atPause);
    deck->Play();
    const uint32_t resumed = script().Time();
    test->RunFor(500);
    EXPECT_EQ(deck->channel->GetPlayTime(), atPause + (script().Time() - resumed));
    EXPECT_EQ(MusicClock(deck), deck->channel->GetPlayTime());
}

// While another window has the focus the Game halts all sound; on return only
// the decks that were not paused go on.
TEST_F(SilentAudioTest, FocusLossHaltsEveryClockAndResumesOnlyUnpausedDecks) {
    AudioDeck* playing = audio().PlaySound(tone);
    AudioDeck* paused = audio().PlaySound(tone);
    test->RunFor(320);
    paused->Pause();
    const uint32_t before = playing->channel->GetPlayTime();
    const uint32_t leave = script().Time();
    bool haltedMeanwhile = false;
    script().SetActive(false);
    // Checked at the one-second mark, while the window is still inactive.
    script().At(leave + 1000, [&] { haltedMeanwhile = audio().paused && !playing->channel->running; });
    script().At(leave + 2000, [&] { script().SetActive(true); });
    // Both scripted events fire within this one frame, which returns only after the window is
    // active again.
    test->RunFrames(1);
    EXPECT_TRUE(haltedMeanwhile);
    EXPECT_FALSE(audio().paused);
    EXPECT_TRUE(playing->channel->running);
    // The deck paused before the focus loss stays paused.
    EXPECT_FALSE(paused->channel->running);
    EXPECT_TRUE(paused->paused);
    // Two seconds away and one frame: the clock moved by the frame alone.
    EXPECT_LE(playing->channel->GetPlayTime() - before, 2 * Game::kStepMs);
}

TEST_F(SilentAudioTest, SettersClampToTheirRanges) {
    AudioDeck* deck = audio().PlaySound(tone);
    // Volume clamps to [0, 1], pan to [-1, 1] and pitch to [0.5, 2], and the channel gain follows
    // volume: 0.1 stays 0.1 for volume and pan but pitch rises to 0.5.
    struct Case {
        float in, volume, pan, pitch;
    } cases[] = {{2.0f, 1.0f, 1.0f, 2.0f},   {-3.0f, 0.0f, -1.0f, 0.5f}, {0.1f, 0.1f, 0.1f, 0.5f},
                 {0.75f, 0.75f, 0.75f, 0.75f}, {1.5f, 1.0f, 1.0f, 1.5f}};
    for (const Case& c : cases) {
        deck->SetVolume(c.in);
        deck->SetPan(c.in);
        deck->SetPitch(c.in);
        EXPECT_FLOAT_EQ(deck->volume, c.volume) << c.in;
        EXPECT_FLOAT_EQ(deck->pan, c.pan) << c.in;
        EXPECT_FLOAT_EQ(deck->pitch, c.pitch) << c.in;
        EXPECT_FLOAT_EQ(deck->channel->gain, c.volume) << c.in;
    }
}

TEST_F(SilentAudioTest, MusicFadesInFromSilence) {
    AudioDeck* music = audio().PlayMusic(tone, 0.8f, 1000);
    ASSERT_EQ(audio().music, music);
    EXPECT_FLOAT_EQ(music->channel->gain, 0.0f);
    test->RunFor(500);
    // Gain rises linearly from 0 to 0.8 over 1000 ms of play time, so near 500 ms it is about 0.4.
    EXPECT_NEAR(music->channel->gain, 0.8f * music->channel->GetPlayTime() / 1000.0f, 0.02f);
    EXPECT_GT(music->channel->gain, 0.3f);
    test->RunFor(600);
    EXPECT_FLOAT_EQ(music->channel->gain, 0.8f);
    // fadeIn drops to 0 once the fade is complete.
    EXPECT_EQ(music->fadeIn, 0u);
}

TEST_F(SilentAudioTest, StopMusicFadesOutAndThenFreesTheDeck) {
    AudioDeck* music = audio().PlayMusic(tone, 1.0f, 0);
    test->RunFor(300);
    // StopMusic clears music at once but leaves the deck fading; halfway through the 1000 ms fade
    // the gain is about 0.5.
    audio().StopMusic(1000);
    EXPECT_EQ(audio().music, nullptr);
    ASSERT_EQ(audio().decks.size(), 1u);
    test->RunFor(500);
    EXPECT_NEAR(music->channel->gain, 0.5f, 0.05f);
    test->RunFor(600);
    // After the fade ends the deck is freed and its reference returned.
    EXPECT_TRUE(audio().decks.empty());
    EXPECT_EQ(tone->refCount, 1);
}

// Faded out before it has played a millisecond, the music still ends.
TEST_F(SilentAudioTest, MusicFadedOutAtOnceStillEnds) {
    audio().PlayMusic(tone, 1.0f, 0);
    audio().StopMusic(200);
    test->RunFor(400);
    EXPECT_TRUE(audio().decks.empty());
}

TEST_F(SilentAudioTest, NewMusicReplacesTheOldAtOnce) {
    AudioDeck* first = audio().PlayMusic(tone, 1.0f, 0);
    test->RunFor(100);
    // The first music deck is removed at once rather than faded, leaving a single deck.
    AudioDeck* second = audio().PlayMusic(tone, 1.0f, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_EQ(audio().decks.size(), 1u);
    EXPECT_EQ(audio().decks.front().get(), second);
    EXPECT_EQ(audio().music, second);
    // A zero-length fade frees the deck straight away.
    audio().StopMusic(0);
    EXPECT_TRUE(audio().decks.empty());
    EXPECT_EQ(audio().music, nullptr);
}

TEST_F(SilentAudioTest, StoppedDeckPlaysAgainFromTheBeginning) {
    AudioDeck* deck = audio().CreateDeck(tone, AudioDecoder::kEndlessLoops);
    deck->Play();
    test->RunFor(300);
    // Stop closes the channel and marks the deck finished but keeps it in the list.
    deck->Stop();
    EXPECT_TRUE(deck->finished);
    EXPECT_FALSE(deck->channel->isOpen);
    ASSERT_EQ(audio().decks.size(), 1u);
    // Play after Stop restarts at position 0 with a reset clock.
    deck->Play();
    EXPECT_EQ(deck->basePosition, 0u);
    EXPECT_EQ(deck->channel->GetPlayTime(), 0u);
    test->RunFor(160);
    EXPECT_EQ(deck->channel->GetPlayTime(), 160u);
}

// Bad files give a clear outcome: no deck at all, or a deck that ends at once.
TEST_F(SilentAudioTest, BadSoundsGiveNoDeckOrOneThatEndsAtOnce) {
    // Ogg data that cannot be opened, or whose streamed file is gone, still gives a deck that ends
    // within the first frame; a WAV whose fmt chunk is only 12 bytes, an unknown or missing
    // extension, or a vanished WAV file gives no deck.
    std::vector<uint8_t> garbage(3000, 0x42);
    const auto wav = PcmWave(Tone(440, 0.2, kRate, 1), 1, kRate);
    auto shortFmt = RiffWave({Chunk("fmt ", std::vector<uint8_t>(12, 1)), Chunk("data", PcmBytes(Tone(440, 0.1, kRate, 1)))});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool stream;
        bool deleteFile;
        bool makesDeck;
    } cases[] = {
        {"garbage.ogg", garbage, false, false, true}, {"vanished.ogg", EncodeOgg(Tone(440, 0.2, kRate, 1), 1, kRate), true, true, true},
        {"short.wav", shortFmt, false, false, false}, {"sound.mp3", wav, false, false, false},
        {"nodot", wav, false, false, false},           {"vanished.wav", wav, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioAsset* asset = MakeAsset(dir, c.name, c.bytes, c.stream);
        ASSERT_NE(asset, nullptr);
        if (c.deleteFile) std::filesystem::remove(dir.path() + c.name);
        AudioDeck* deck = audio().PlaySound(asset);
        EXPECT_EQ(deck != nullptr, c.makesDeck);
        test->RunFrames(1);
        // Either way, one frame leaves no deck and only the caller's reference.
        EXPECT_TRUE(audio().decks.empty());
        EXPECT_EQ(asset->refCount, 1);
    }
}

// Play, stop and free a hundred decks of every kind: nothing may be left over
// (the sanitizer build checks the heap as well).
TEST_F(SilentAudioTest, HundredDecksPlayStopAndFreeCleanly) {
    AudioAsset* streamed = MakeAsset(dir, "streamed.ogg", EncodeOgg(Tone(300, 0.3, kRate, 2), 2, kRate), true);
    AudioAsset* wave = MakeAsset(dir, "short.wav", PcmWave(Tone(500, 0.2, kRate, 2), 2, kRate));
    AudioAsset* sounds[] = {tone, streamed, wave};
    for (int i = 0; i < 100; ++i) {
        AudioAsset* asset = sounds[i % 3];
        // The trailing arguments vary with i: the second cycles through 0 to 3, the fourth goes
        // from -1 to 1 in steps of 0.5, the fifth from 0.5 to 1.7.
        AudioDeck* deck = audio().PlaySound(asset, i % 4, 0.5f, (i % 5) * 0.5f - 1.0f, 0.5f + (i % 7) * 0.2f);
        ASSERT_NE(deck, nullptr);
        // Each PlayMusic replaces the previous music deck, with a 50 ms fade-in on odd i and none
        // on even i.
        AudioDeck* music = audio().PlayMusic(asset, 1.0f, i % 2 ? 50 : 0);
        ASSERT_NE(music, nullptr);
        test->RunFrames(1 + i % 3);
        // The one-shot may already have ended and been freed, so it is looked up by pointer before
        // Stop; either way it must be gone afterwards.
        if (Exists(deck)) deck->Stop();
        EXPECT_FALSE(Exists(deck));
        audio().StopMusic(i % 2 ? 0 : 30);
    }
    // Two seconds let every fade-out and every remaining one-shot finish.
    test->RunFor(2000);
    EXPECT_TRUE(audio().decks.empty());
    for (AudioAsset* asset : sounds) EXPECT_EQ(asset->refCount, 1);
}
