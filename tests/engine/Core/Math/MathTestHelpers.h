/*
 * Each helper hands the decision to the Equals of the compared type. On a mismatch it returns a
 * failure that carries both values and the tolerance, so an EXPECT_TRUE around the call reports
 * numbers rather than a bare false. Callers choose the tolerance for each check.
 */
#pragma once

// Shared checks of the math tests: component-wise comparison with a stated tolerance.

#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

#include <gtest/gtest.h>

/** Tolerance of comparisons between two exact computations of the same rotation in double precision. */
inline constexpr double RotationTolerance = 1e-9;

inline testing::AssertionResult VectorsNear(const FVector& Actual, const FVector& Expected, double Tolerance)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return testing::AssertionSuccess();
    }
    // The components are streamed beside ToString, which keeps only three decimals and would show
    // equal text for values that differ by 1e-6.
    return testing::AssertionFailure() << "got (" << *Actual.ToString() << ") = (" << Actual.X << ", " << Actual.Y
                                       << ", " << Actual.Z << "), expected (" << Expected.X << ", " << Expected.Y
                                       << ", " << Expected.Z << ") within " << Tolerance;
}

// Angles match modulo 360, so -180 and 180 pass as equal. A test that cares which form comes back
// must also check the axis directly.
inline testing::AssertionResult RotatorsNear(const FRotator& Actual, const FRotator& Expected, double Tolerance)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got (" << Actual.Pitch << ", " << Actual.Yaw << ", " << Actual.Roll
                                       << "), expected (" << Expected.Pitch << ", " << Expected.Yaw << ", "
                                       << Expected.Roll << ") within " << Tolerance << " per axis (mod 360)";
}

// A quaternion and its negation both pass, since they describe the same rotation.
inline testing::AssertionResult QuatsNear(const FQuat& Actual, const FQuat& Expected, double Tolerance)
{
    if (Actual.Equals(Expected, Tolerance))
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "got (" << *Actual.ToString() << "), expected (" << *Expected.ToString()
                                       << ") within " << Tolerance << " (or its negation)";
}
