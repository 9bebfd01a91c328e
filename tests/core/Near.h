/*
 * Gives tests a tolerant Vector2 comparison that returns a gtest AssertionResult, so a failure
 * prints both vectors.
 */
#pragma once

#include "Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

// Vectors equal up to single-precision rounding: EXPECT_TRUE(Near(got, want)).
inline testing::AssertionResult Near(const Vantor::Vector2& got, const Vantor::Vector2& want, float eps = 1e-4f) {
    // Each component must lie within eps, inclusive.
    if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got (" << got.x << ", " << got.y << "), want (" << want.x << ", "
                                       << want.y << ")";
}
