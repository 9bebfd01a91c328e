// The one-shot sounds: mono (OpenAL pans only mono sources), of the lengths
// their uses need, ending in silence, and levelled for how they are played.
#include "ContentFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace ContentFixtures;

namespace {

const char* const EFFECTS[] = {"onPad.ogg", "alarm.ogg", "crash.ogg", "exploSmall.ogg", "exploBig.ogg"};

double Rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

// The share of the signal's energy below about 150 Hz.
double LowShare(const std::vector<float>& x, int rate) {
    const double k = 1.0 - std::exp(-2.0 * M_PI * 150.0 / rate);
    double low = 0.0, lowEnergy = 0.0, energy = 0.0;
    for (float v : x) {
        low += k * (v - low);
        lowEnergy += low * low;
        energy += double(v) * v;
    }
    return energy > 0.0 ? lowEnergy / energy : 0.0;
}

// The strongest normalised autocorrelation over lags of 1 to 20 ms: near 1
// for a pitched tone, low for noise.
double Periodicity(const std::vector<float>& x, size_t from, size_t length, int rate) {
    double best = 0.0;
    for (size_t lag = rate / 1000; lag < static_cast<size_t>(rate / 50); ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (size_t i = from; i < from + length && i + lag < x.size(); ++i) {
            xy += double(x[i]) * x[i + lag];
            xx += double(x[i]) * x[i];
            yy += double(x[i + lag]) * x[i + lag];
        }
        if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
    }
    return best;
}

} // namespace

TEST(Effects, AreMonoAndEndInSilence) {
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        const Sound s = DecodeSound(name);
        ASSERT_TRUE(s.Loaded());
        EXPECT_EQ(s.channels, 1) << "a stereo source would ignore the game's panning";
        EXPECT_LT(s.Peak(), 1.0f);
        const std::vector<float> x = s.Mono();
        EXPECT_GT(Rms(x, 0, x.size()), 0.01) << "practically silent";
        // No cut-off click at the end.
        const size_t tail = s.rate / 200;
        EXPECT_LT(Rms(x, x.size() - tail, x.size()), 0.01);
    }
}

TEST(Effects, PadToneIsAShortPitchedTone) {
    const Sound tone = DecodeSound("onPad.ogg");
    ASSERT_TRUE(tone.Loaded());
    EXPECT_LT(tone.Seconds(), 1.0) << "played on every tap";
    EXPECT_GT(Periodicity(tone.Mono(), tone.rate / 50, tone.rate / 10, tone.rate), 0.8) << "not a pitched tone";
}

TEST(Effects, AlarmCycleRepeatsFiveTimesWithoutClicks) {
    const Sound alarm = DecodeSound("alarm.ogg");
    ASSERT_TRUE(alarm.Loaded());
    EXPECT_GE(alarm.Seconds(), 0.5);
    EXPECT_LE(alarm.Seconds(), 1.0);
    const std::vector<float> x = alarm.Mono();
    // Played five times back to back: each cycle starts and ends near silence.
    const size_t edge = alarm.rate / 500;
    EXPECT_LT(Rms(x, 0, edge), 0.02);
    EXPECT_LT(Rms(x, x.size() - edge, x.size()), 0.02);
    EXPECT_GT(Rms(x, 0, x.size()), 0.1) << "an alarm must be loud";
}

TEST(Effects, ScrapeIsShortNoise) {
    const Sound scrape = DecodeSound("crash.ogg");
    ASSERT_TRUE(scrape.Loaded());
    EXPECT_LT(scrape.Seconds(), 1.0) << "it plays on every contact with a building";
    EXPECT_LT(Periodicity(scrape.Mono(), scrape.rate / 50, scrape.rate / 10, scrape.rate), 0.8);
}

TEST(Effects, BigExplosionIsLongerAndDeeperAndThreeSmallOnesStayWithinFullScale) {
    const Sound small = DecodeSound("exploSmall.ogg");
    const Sound big = DecodeSound("exploBig.ogg");
    ASSERT_TRUE(small.Loaded());
    ASSERT_TRUE(big.Loaded());
    EXPECT_GT(big.Seconds(), small.Seconds() * 1.5);
    EXPECT_GT(LowShare(big.Mono(), big.rate), LowShare(small.Mono(), small.rate)) << "the big one needs its rumble";
    // The ship's death starts three copies of the small one at once.
    EXPECT_LT(small.Peak() * 3.0f, 1.0f);
}
