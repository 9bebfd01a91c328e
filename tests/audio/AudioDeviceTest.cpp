// The audio system on a real OpenAL Soft device whose mix goes to a WAVE file
// (its wave-file backend), so a test hears what was really played. These run
// in real time: the engine clock follows the wall clock, and the recording's
// timeline starts when the device opens.
#include "AudioTestHelpers.h"
#include "TestGame.h"
#include "audio/Audio.h"
#include "audio/AudioDeck.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

using namespace Vantor;
using namespace AudioFixtures;

namespace {

using Clock = std::chrono::steady_clock;

// Below this RMS level a channel counts as silent (full scale 1; 16-bit
// rounding alone is about 0.00003).
constexpr double kSilent = 0.002;

// OpenAL Soft reads its configuration once per process, so every test in a
// process records into the same file.
const TempDir& RecordingDir() {
    static TempDir dir;
    return dir;
}

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseWaveFileOutput(MixFile(), RecordingDir().path() + "alsoft.conf");
        test = std::make_unique<TestGame>();
        // The device opened at the very end of the Game's construction.
        opened = Clock::now();
        if (!audio().HasDevice()) GTEST_SKIP() << "OpenAL was set up without the wave-file backend earlier in this process";
        test->script().frameMs = 0;
        test->game().assets.SetContentPath(dir.path());
        Sync();
    }

    Audio& audio() { return test->game().audio; }
    static std::string MixFile() { return RecordingDir().path() + "mix.wav"; }

    // Seconds since the device opened.
    double Elapsed() const { return std::chrono::duration<double>(Clock::now() - opened).count(); }
    void Sync() { test->script().SetTime(static_cast<uint32_t>(Elapsed() * 1000.0)); }

    // Runs frames about every 5 ms for `seconds`, or until `done` says so.
    // Returns the time it stopped at.
    double Run(double seconds, const std::function<bool()>& done = nullptr) {
        const double end = Elapsed() + seconds;
        while (Elapsed() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Sync();
            test->RunFrames(1);
            if (done && done()) break;
        }
        return Elapsed();
    }
    double RunUntilNoDecks(double limit) {
        return Run(limit, [this] { return audio().decks.empty(); });
    }

    // Closes the device, which completes the file, and reads it.
    Recording Finish() {
        test.reset();
        Recording rec = ReadRecording(MixFile());
        EXPECT_EQ(rec.channels, 2);
        EXPECT_EQ(rec.rate, 44100);
        return rec;
    }

    TempDir dir;
    Clock::time_point opened;
    std::unique_ptr<TestGame> test;
};

} // namespace

// OpenAL places mono sounds only: a mono sound panned fully to one side is
// silent on the other.
TEST_F(AudioDeviceTest, DevicePanToOneSideIsSilentOnTheOther) {
    // 96 kHz mono fills a 64 KiB buffer in a third of a second, so the sound's
    // tail passes quickly.
    AudioAsset* beep = MakeAsset(dir, "beep.wav", PcmWave(Tone(440, 0.25, 96000, 1), 1, 96000));
    ASSERT_NE(beep, nullptr);
    ASSERT_NE(audio().PlaySound(beep, 1, 1.0f, -1.0f), nullptr);
    RunUntilNoDecks(3.0);
    ASSERT_TRUE(audio().decks.empty());
    ASSERT_NE(audio().PlaySound(beep, 1, 1.0f, 1.0f), nullptr);
    RunUntilNoDecks(3.0);
    ASSERT_TRUE(audio().decks.empty());
    Recording rec = Finish();
    // One sound on each side, one after the other; each side silent while the
    // other plays.
    std::vector<double> left = rec.Onsets(0, 0.02);
    std::vector<double> right = rec.Onsets(1, 0.02);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_GT(right[0], left[0] + 0.2);
    EXPECT_GT(rec.Rms(0, left[0], left[0] + 0.2), 0.2);
    EXPECT_LT(rec.Rms(1, 0.0, right[0]), kSilent);
    EXPECT_GT(rec.Rms(1, right[0], right[0] + 0.2), 0.2);
    EXPECT_LT(rec.Rms(0, right[0], right[0] + 1.0), kSilent);
}

// A sound shorter than the buffer ring still loops: three plays, three bursts,
// one sound length apart; then the one-shot deck frees itself.
TEST_F(AudioDeviceTest, DeviceLoopsThreeTimesThenFreesItself) {
    const int rate = 44100;
    AudioAsset* burst = MakeAsset(dir, "burst.ogg", EncodeOgg(Concat({Tone(660, 0.1, rate, 2), Silence(0.2, rate, 2)}), 2, rate));
    ASSERT_NE(burst, nullptr);
    double start = Elapsed();
    ASSERT_NE(audio().PlaySound(burst, 3), nullptr);
    RunUntilNoDecks(4.0);
    EXPECT_TRUE(audio().decks.empty());
    EXPECT_EQ(burst->refCount, 1);
    Run(0.2);
    Recording rec = Finish();
    std::vector<double> onsets = rec.Onsets(0, 0.02);
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_NEAR(onsets[0], start, 0.1);
    EXPECT_NEAR(onsets[1] - onsets[0], 0.3, 0.02);
    EXPECT_NEAR(onsets[2] - onsets[1], 0.3, 0.02);
}

TEST_F(AudioDeviceTest, DeviceFadeOutEndsInSilence) {
    const int rate = 44100;
    AudioAsset* music = MakeAsset(dir, "music.ogg", EncodeOgg(Tone(330, 1.0, rate, 2), 2, rate));
    ASSERT_NE(audio().PlayMusic(music, 1.0f, 0), nullptr);
    double fadeStart = Run(0.6);
    audio().StopMusic(500);
    double gone = RunUntilNoDecks(2.0);
    EXPECT_TRUE(audio().decks.empty());
    EXPECT_GE(gone - fadeStart, 0.49);
    EXPECT_LE(gone - fadeStart, 0.7);
    double end = Run(0.3);
    Recording rec = Finish();
    double full = rec.Rms(0, fadeStart - 0.3, fadeStart);
    EXPECT_GT(full, 0.1);
    double halfway = rec.Rms(0, fadeStart + 0.2, fadeStart + 0.3);
    EXPECT_GT(halfway, 0.25 * full);
    EXPECT_LT(halfway, 0.75 * full);
    EXPECT_LT(rec.Rms(0, fadeStart + 0.45, fadeStart + 0.5), 0.25 * full);
    EXPECT_LT(rec.Rms(0, gone + 0.05, end), kSilent);
    EXPECT_LT(rec.Rms(1, gone + 0.05, end), kSilent);
}

// While the window is inactive every source is halted; afterwards only the
// decks that were not paused play on, from where they were.
TEST_F(AudioDeviceTest, DeviceFocusLossSilencesAndOnlyUnpausedDecksResume) {
    AudioAsset* tone = MakeAsset(dir, "tone.wav", PcmWave(Tone(440, 3.0, 44100, 1), 1, 44100));
    AudioDeck* left = audio().PlaySound(tone, 1, 1.0f, -1.0f);
    AudioDeck* right = audio().PlaySound(tone, 1, 1.0f, 1.0f);
    ASSERT_TRUE(left && right);
    double pauseRight = Run(0.3);
    right->Pause();
    double away = Run(0.3);
    uint32_t clockAway = left->channel->GetPlayTime();
    audio().PauseAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    Sync();
    EXPECT_EQ(left->channel->GetPlayTime(), clockAway);
    audio().ResumeAll();
    double back = Elapsed();
    double end = Run(0.4);
    EXPECT_TRUE(right->paused);
    EXPECT_NEAR(left->channel->GetPlayTime(), clockAway + (end - back) * 1000.0, 30.0);
    Recording rec = Finish();
    // Margins for the few milliseconds between the wall clock and the recording.
    EXPECT_GT(rec.Rms(0, 0.08, away - 0.08), 0.2);
    EXPECT_GT(rec.Rms(1, 0.08, pauseRight - 0.08), 0.2);
    EXPECT_LT(rec.Rms(1, pauseRight + 0.08, end), kSilent);
    EXPECT_LT(rec.Rms(0, away + 0.08, back - 0.08), kSilent);
    EXPECT_GT(rec.Rms(0, back + 0.08, end - 0.08), 0.2);
}

// A stall longer than the buffer ring lets the source run dry. The deck then
// goes on where the sound would be had it kept playing, and its clock (which
// the game keeps its beat by) runs on without a jump.
TEST_F(AudioDeviceTest, DeviceUnderrunRecoveryStaysInStepWithTheClock) {
    const int rate = 44100;
    // Two seconds in four half-second steps of rising loudness.
    const double amplitudes[] = {0.1, 0.3, 0.5, 0.7};
    std::vector<std::vector<int16_t>> steps;
    for (double a : amplitudes) steps.push_back(Tone(440, 0.5, rate, 2, a));
    AudioAsset* stairs = MakeAsset(dir, "stairs.ogg", EncodeOgg(Concat(steps), 2, rate));
    Sync();
    const double start = Elapsed();
    AudioDeck* deck = audio().PlaySound(stairs);
    ASSERT_NE(deck, nullptr);
    Run(0.5);
    // No frames for 2.25 s: the ring (about 1.1 s) runs dry.
    std::this_thread::sleep_for(std::chrono::milliseconds(2250));
    Sync();
    test->RunFrames(1);
    const double back = Elapsed();
    EXPECT_NEAR(deck->channel->GetPlayTime(), (back - start) * 1000.0, 40.0);
    const double end = Run(0.6);
    EXPECT_NEAR(deck->channel->GetPlayTime(), (end - start) * 1000.0, 40.0);
    Recording rec = Finish();

    // Measured on the recording alone: the sound's first onset is its time
    // zero, and the second is where it came back after the silent stall.
    std::vector<double> onsets = rec.Onsets(0, 0.02);
    ASSERT_EQ(onsets.size(), 2u);
    const double soundStart = onsets[0];
    const double recovered = onsets[1];
    EXPECT_GT(recovered - soundStart, 2.5);
    // Where the sound would be had it played on (2.75 s in: the second step),
    // not where it stalled (in the fourth).
    for (double t = recovered + 0.02; t < recovered + 0.5; t += 0.04) {
        const double position = std::fmod(t - soundStart, 2.0);
        const double intoStep = std::fmod(position, 0.5);
        if (intoStep < 0.05 || intoStep > 0.45) continue; // too close to a step to tell
        const double expected = amplitudes[static_cast<int>(position / 0.5)] / std::sqrt(2.0);
        EXPECT_NEAR(rec.Rms(0, t, t + 0.04), expected, 0.2 * expected) << "at " << position << " s into the sound";
    }
}

// Play, stop and free a hundred decks on the device: every OpenAL source and
// buffer they made is deleted again, and no OpenAL call failed.
TEST_F(AudioDeviceTest, DeviceHundredDecksGiveBackEverySourceAndBuffer) {
    const int rate = 44100;
    AudioAsset* ogg = MakeAsset(dir, "blip.ogg", EncodeOgg(Tone(880, 0.1, rate, 1), 1, rate));
    AudioAsset* streamed = MakeAsset(dir, "blip2.ogg", EncodeOgg(Tone(660, 0.1, rate, 2), 2, rate), true);
    AudioAsset* wav = MakeAsset(dir, "blip.wav", PcmWave(Tone(550, 0.1, rate, 2), 2, rate));
    AudioAsset* sounds[] = {ogg, streamed, wav};
    std::vector<ALuint> sources, buffers;
    for (int i = 0; i < 100; ++i) {
        AudioDeck* deck = audio().PlaySound(sounds[i % 3], 1 + i % 2, 0.3f, (i % 3) - 1.0f, 1.0f + (i % 4) * 0.25f);
        ASSERT_NE(deck, nullptr);
        ASSERT_TRUE(deck->channel->isOpen);
        sources.push_back(deck->channel->source);
        buffers.insert(buffers.end(), deck->channel->buffers, deck->channel->buffers + AudioChannel::kBufferCount);
        Run(0.005);
        EXPECT_EQ(deck->channel->lastError, AL_NO_ERROR) << deck->channel->lastErrorTag;
        deck->Stop();
    }
    EXPECT_TRUE(audio().decks.empty());
    for (AudioAsset* asset : sounds) EXPECT_EQ(asset->refCount, 1);
    for (ALuint s : sources) EXPECT_FALSE(alIsSource(s)) << s;
    for (ALuint b : buffers) EXPECT_FALSE(alIsBuffer(b)) << b;
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// A one-shot sound that should have ended during a stall is over when the
// frames come back: no part of it is played again.
TEST_F(AudioDeviceTest, DeviceOneShotThatEndedDuringAStallStaysOver) {
    const int rate = 44100;
    AudioAsset* sound = MakeAsset(dir, "long.ogg", EncodeOgg(Tone(500, 1.6, rate, 2), 2, rate));
    ASSERT_NE(audio().PlaySound(sound, 1), nullptr);
    Run(0.3);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    Sync();
    test->RunFrames(1);
    const double back = Elapsed();
    EXPECT_TRUE(audio().decks.empty());
    const double end = Run(0.5);
    Recording rec = Finish();
    EXPECT_EQ(rec.Onsets(0, 0.02).size(), 1u);
    EXPECT_LT(rec.Rms(0, back, end), kSilent);
}
