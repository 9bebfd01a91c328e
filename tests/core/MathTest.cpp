// Vector2, Color and the 15-bit random generator.

#include "Color.h"
#include "Random.h"
#include "Vector2.h"

#include "Near.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vantor;

namespace {

// Tolerance for the unit-length check on a random direction.
constexpr float kEps = 1e-5f;

// a * b multiplies per component: (3 x 0.5, -4 x 2) = (1.5, -8). The chain on c runs (3.5, -2) -
// (1, 1) = (2.5, -3), then doubles to (5, -6).
TEST(Vector2Test, ArithmeticIsComponentWise) {
    Vector2 a(3, -4);
    Vector2 b(0.5f, 2);
    EXPECT_EQ(a + b, Vector2(3.5f, -2));
    EXPECT_EQ(a - b, Vector2(2.5f, -6));
    EXPECT_EQ(a * b, Vector2(1.5f, -8));
    EXPECT_EQ(a * 2.0f, Vector2(6, -8));
    Vector2 c = a;
    c += b;
    c -= Vector2(1, 1);
    c *= 2.0f;
    EXPECT_EQ(c, Vector2(5, -6));
    EXPECT_NE(a, Vector2(3, 4));
    EXPECT_EQ(Vector2(), Vector2::zero);
    EXPECT_EQ(Vector2(1, 1), Vector2::one);
    EXPECT_EQ(Vector2(2, -4).Reciprocal(), Vector2(0.5f, -0.25f));
}

TEST(Vector2Test, NormalizedAndNormalizeHandleZeroAndTargetLengths) {
    // The zero vector normalises to itself, both as a copy and in place. (3, 4) has length 5, and
    // scaling it to length 10 gives (6, 8).
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2(0, 0));
    Vector2 zero;
    zero.Normalize();
    EXPECT_EQ(zero, Vector2(0, 0));
    EXPECT_TRUE(Near(Vector2(3, 4).Normalized(10), {6, 8}));
    EXPECT_TRUE(Near(Vector2(3, 4).Normalized(), {0.6f, 0.8f}));
    Vector2 v(0, -7);
    v.Normalize(3);
    EXPECT_TRUE(Near(v, {0, -3}));
}

TEST(Vector2Test, ClampShortensOnlyLongerVectors) {
    Vector2 inside(3, 4);
    // A vector exactly at the limit, length 5, is left as it is. (6, 8), of length 10, comes back
    // as (3, 4).
    inside.Clamp(5);
    EXPECT_EQ(inside, Vector2(3, 4));
    Vector2 outside(6, 8);
    outside.Clamp(5);
    EXPECT_TRUE(Near(outside, {3, 4}));
}

TEST(Vector2Test, AngleIsMeasuredFromPlusXIntoZeroTo360) {
    struct Case {
        Vector2 v;
        float degrees;
    };
    // (1, -1) gives 315, so angles below the axis come out positive rather than as -45.
    const Case cases[] = {{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}};
    for (const Case& c : cases) EXPECT_NEAR(c.v.Angle(), c.degrees, 1e-3f) << c.v.x << ", " << c.v.y;
}

TEST(Vector2Test, FromAngleCarriesTheSineInX) {
    // FromAngle puts the sine in x and the cosine in y, so it does not undo Angle: Angle of (0, 1)
    // is 90, but FromAngle(90) is (1, 0).
    EXPECT_TRUE(Near(Vector2::FromAngle(0), {0, 1}));
    EXPECT_TRUE(Near(Vector2::FromAngle(90), {1, 0}));
    EXPECT_TRUE(Near(Vector2::FromAngle(180), {0, -1}));
    EXPECT_TRUE(Near(Vector2::FromAngle(-90), {-1, 0}));
}

TEST(Vector2Test, ReflectMirrorsAVelocityAboutAUnitNormal) {
    Vector2 v(3, -4);
    // Both cases match v - 2(v·n)n. For (3, -4) the dot with (0, 1) is -4, giving (3, -4) + (0, 8)
    // = (3, 4).
    v.Reflect({0, 1});
    EXPECT_EQ(v, Vector2(3, 4));
    Vector2 w(5, 1);
    w.Reflect({-1, 0});
    EXPECT_EQ(w, Vector2(-5, 1));
}

// The generator is the classic one whose first values from seed 1 are widely
// published (the C library's rand() of one well-known compiler).
TEST(RandomTest, SequenceFromSeedOneIsTheWellKnownOne) {
    Random::Seed(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int want : expected) EXPECT_EQ(Random::Next(), want);
}

TEST(RandomTest, DrawsStayWithinFifteenBits) {
    Random::Seed(987654321u);
    // lowest starts at the top and highest at 0, so the first draw sets both.
    int lowest = Random::kMax, highest = 0;
    for (int i = 0; i < 200000; ++i) {
        int r = Random::Next();
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    // Over 200000 draws both ends appear, so draws reach 0 and 32767 inclusive.
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
}

// A seed whose next draw is `value` (searched, not computed, so the test does
// not restate the generator).
uint32_t SeedDrawing(int value) {
    // Reseeds on every try and returns at the first match, so the caller must reseed with the
    // result. The loop has no bound if no seed draws the value.
    for (uint32_t seed = 0;; ++seed) {
        Random::Seed(seed);
        if (Random::Next() == value) return seed;
    }
}

TEST(RandomTest, RangeReachesBothEndsAndMayRunBackwards) {
    // A draw of 32767 yields the second bound and a draw of 0 the first, even when the first bound
    // is the larger, as Range(10, 0) shows.
    Random::Seed(SeedDrawing(32767));
    EXPECT_EQ(Random::Range(0.5f, 1.5f), 1.5f);
    Random::Seed(SeedDrawing(0));
    EXPECT_EQ(Random::Range(0.5f, 1.5f), 0.5f);
    Random::Seed(SeedDrawing(0));
    EXPECT_EQ(Random::Range(10, 0), 10.0f);
    Random::Seed(SeedDrawing(32767));
    EXPECT_EQ(Random::Range(10, 0), 0.0f);

    Random::Seed(42);
    for (int i = 0; i < 100000; ++i) {
        float r = Random::Range(0.5f, 1.5f);
        ASSERT_GE(r, 0.5f);
        ASSERT_LE(r, 1.5f);
    }
}

TEST(RandomTest, PercentIsTheDrawOverItsMaximum) {
    // The top draw gives exactly 1.
    Random::Seed(SeedDrawing(32767));
    EXPECT_EQ(Random::Percent(), 1.0f);
    Random::Seed(7);
    int draw = Random::Next();
    Random::Seed(7);
    // Reseeding with 7 repeats the same draw, so Percent is that draw divided by 32767.
    EXPECT_FLOAT_EQ(Random::Percent(), draw / 32767.0f);
}

TEST(RandomTest, RandomColourDrawsBlueThenGreenThenRed) {
    Random::Seed(99);
    // Three draws from seed 99 are compared with the colour built from the same seed. The first
    // goes to blue, then green, then red; alpha takes no draw and is 1.
    float first = Random::Percent(), second = Random::Percent(), third = Random::Percent();
    Random::Seed(99);
    Color c = Color::RandomRGB();
    EXPECT_EQ(c.b, first);
    EXPECT_EQ(c.g, second);
    EXPECT_EQ(c.r, third);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(RandomTest, RandomDirectionIsAWholeDegreeFromOneDraw) {
    Random::Seed(5);
    int draw = Random::Next();
    Random::Seed(5);
    Vector2 v = Vector2::Random();
    // One draw, reduced modulo 360, is the angle in whole degrees passed to FromAngle, which
    // yields length 1.
    EXPECT_TRUE(Near(v, Vector2::FromAngle(static_cast<float>(draw % 360))));
    EXPECT_NEAR(v.Length(), 1.0f, kEps);
}

TEST(ColorTest, DefaultsAndNamedColours) {
    // The default colour is opaque white, and alpha takes part in equality.
    EXPECT_EQ(Color(), Color::white);
    EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
    EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
    EXPECT_EQ(Color::red, Color(1, 0, 0, 1));
    EXPECT_NE(Color(1, 1, 1, 0.5f), Color::white);
}

} // namespace
