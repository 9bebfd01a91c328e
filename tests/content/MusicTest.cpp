// The music as the game plays it: six tracks started together and looped for
// ever at 120 BPM, a drum part on the beat grid, gun parts with a note on every
// sixteenth, seamless loops, and levels that survive OpenAL's summing.
#include "ContentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace ContentFixtures;

namespace {

constexpr int RATE = 44100;
constexpr double BEAT = 0.5;                              // seconds, at 120 BPM
constexpr size_t FRAMES_PER_BAR = static_cast<size_t>(4 * BEAT * RATE);
constexpr double SIXTEENTH = BEAT / 4;

// Decoding the long tracks once serves every test.
const Sound& Track(const std::string& name) {
    static std::map<std::string, Sound> decoded;
    auto found = decoded.find(name);
    if (found == decoded.end()) found = decoded.emplace(name, DecodeSound(name)).first;
    return found->second;
}

double DistanceToGrid(double time, double step) { return std::fabs(std::remainder(time, step)); }

// The step from the sample before frame i (wrapping round the loop) to frame i.
double Step(const Sound& s, int channel, size_t i) {
    const size_t n = s.Frames();
    return std::fabs(static_cast<double>(s.At(i % n, channel)) - s.At((i + n - 1) % n, channel));
}

} // namespace

TEST(Music, TheSixGameTracksShareOneLengthOfWholeBarsAt120Bpm) {
    const size_t frames = Track("bg.ogg").Frames();
    EXPECT_EQ(frames % FRAMES_PER_BAR, 0u) << frames << " frames is not a whole number of 4/4 bars at 120 BPM";
    EXPECT_GE(frames / FRAMES_PER_BAR, 4u) << "a loop this short repeats tiresomely";
    for (const std::string& name : GameTrackNames()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Track(name).Loaded());
        EXPECT_EQ(Track(name).rate, RATE);
        EXPECT_EQ(Track(name).Frames(), frames) << "tracks of different lengths drift apart as they loop";
    }
}

TEST(Music, EveryLoopRunsFromItsEndIntoItsStartWithoutAClick) {
    std::vector<std::string> loops = GameTrackNames();
    loops.push_back("menu.ogg");
    for (const std::string& name : loops) {
        const Sound& s = Track(name);
        ASSERT_TRUE(s.Loaded()) << name;
        const size_t window = RATE / 100; // 10 ms either side of the seam
        for (int c = 0; c < s.channels; ++c) {
            SCOPED_TRACE(testing::Message() << name << " channel " << c);
            // The step from the last sample to the first must look like the steps
            // nearby: a cut-off tail, or one missing from the start, stands out.
            // (The allowance covers the encoder's slightly larger error at the
            // file's two ends, about -40 dB.)
            double nearby = 0.0;
            for (size_t k = 1; k < window; ++k) {
                nearby = std::max(nearby, Step(s, c, k));
                nearby = std::max(nearby, Step(s, c, s.Frames() - k));
            }
            const double seam = Step(s, c, 0);
            EXPECT_LE(seam, nearby * 1.5 + 0.01) << "seam step " << seam << " against " << nearby << " nearby";
        }
    }
}

TEST(Music, DrumHitsFallOnTheBeatGridWithTheKickOnEveryBeat) {
    const Sound& bg = Track("bg.ogg");
    ASSERT_TRUE(bg.Loaded());
    // As it loops: the end of the track runs in before its start, so a hit on
    // the first beat stands out against what precedes it in the game too.
    const std::vector<float> mono = bg.Mono();
    const size_t lead = RATE / 10;
    std::vector<float> looped(mono.end() - lead, mono.end());
    looped.insert(looped.end(), mono.begin(), mono.end());
    const double shift = static_cast<double>(lead) / RATE;
    const auto onsetsOf = [&](const std::vector<float>& signal) {
        std::vector<double> times;
        // (An onset is reported at the start of its analysis window, up to 3 ms early.)
        for (double t : Onsets(signal, RATE, 6.0, 1e-7))
            if (t >= shift - 0.01) times.push_back(t - shift);
        return times;
    };
    // The game's clock pulses on sixteenths of this track's play time.
    const double tolerance = 0.012;
    const std::vector<double> hits = onsetsOf(looped);
    ASSERT_FALSE(hits.empty());
    for (double t : hits) EXPECT_LE(DistanceToGrid(t, SIXTEENTH), tolerance) << "off-grid hit at " << t << " s";

    // In the kick's band alone (the bass notes there swell in more slowly, so
    // only the presence of a kick on each beat is asked for).
    const std::vector<double> kicks = onsetsOf(LowPassed(looped, RATE, 150.0));
    const int beats = static_cast<int>(std::lround(bg.Seconds() / BEAT));
    for (int b = 0; b < beats; ++b)
        EXPECT_TRUE(std::any_of(kicks.begin(), kicks.end(), [&](double t) { return std::fabs(t - b * BEAT) <= tolerance; }))
            << "no kick on beat " << b;
}

TEST(Music, GunPartsHaveANoteOnEverySixteenthSoThatFiringPlaysThem) {
    for (const char* name : {"leftGun.ogg", "rightGun.ogg"}) {
        SCOPED_TRACE(name);
        const Sound& gun = Track(name);
        ASSERT_TRUE(gun.Loaded());
        const std::vector<double> onsets = Onsets(gun.Mono(), RATE, 3.0, 1e-5);
        const int steps = static_cast<int>(std::lround(gun.Seconds() / SIXTEENTH));
        int stepsWithNote = 0;
        for (int k = 0; k < steps; ++k)
            stepsWithNote +=
                std::any_of(onsets.begin(), onsets.end(), [&](double t) { return std::fabs(t - k * SIXTEENTH) <= 0.01; });
        EXPECT_GE(stepsWithNote, steps * 95 / 100) << stepsWithNote << " of " << steps << " sixteenths";
        for (double t : onsets) EXPECT_LE(DistanceToGrid(t, SIXTEENTH), 0.012) << "off-grid note at " << t << " s";
    }
}

TEST(Music, NoTrackClipsAndAllSixTogetherStayWithinFullScale) {
    const size_t frames = Track("bg.ogg").Frames();
    const int channels = Track("bg.ogg").channels;
    std::vector<float> sum(frames * channels, 0.0f);
    for (const std::string& name : GameTrackNames()) {
        SCOPED_TRACE(name);
        const Sound& s = Track(name);
        ASSERT_EQ(s.samples.size(), sum.size());
        EXPECT_LT(s.Peak(), 1.0f);
        double squares = 0.0;
        for (size_t i = 0; i < sum.size(); ++i) {
            sum[i] += s.samples[i];
            squares += double(s.samples[i]) * s.samples[i];
        }
        // Each part must be heard on its own when its pad is held.
        EXPECT_GT(std::sqrt(squares / sum.size()), 0.01) << "practically silent";
    }
    float peak = 0.0f;
    for (float v : sum) peak = std::max(peak, std::fabs(v));
    EXPECT_LT(peak, 1.0f) << "the full band clips when OpenAL adds the six tracks";
    EXPECT_GT(peak, 0.5f) << "needlessly quiet";
    EXPECT_LT(Track("menu.ogg").Peak(), 1.0f);
}
