/*
 * Compares two vectors component by component for tests and prints both when they differ by more
 * than the tolerance.
 */
#pragma once

#include <glm/glm.hpp>
#include <gtest/gtest.h>

// EXPECT_TRUE(Near(actual, expected)) << "why";
inline ::testing::AssertionResult Near(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f)
{
    // A NaN component fails the comparison below, so it is reported as a mismatch.
    const glm::vec3 gap = glm::abs(actual - expected);
    if (gap.x <= tolerance && gap.y <= tolerance && gap.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ") within " << tolerance;
}
