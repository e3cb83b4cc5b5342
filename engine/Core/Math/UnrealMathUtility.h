#pragma once

// The engine's math constants and scalar helpers (FMath).
//
// Float arguments stay in float and double arguments in double, as in the engine. A call that mixes float
// and double (or an integer with a floating-point value) is worked in the common type of its arguments
// (double for float with double), so that `FMath::Max(0.f, SomeDouble)` or
// `FMath::IsNearlyZero(SomeDouble, KINDA_SMALL_NUMBER)` resolve without ambiguity. The mixed overloads start
// with an unnamed int parameter so that an explicit type (`FMath::Max<float>(A, B)`) always picks the plain
// one-type template, as in the engine.

#include "CoreTypes.h"
#include "Math/MathFwd.h"

#include <bit>
#include <cmath>
#include <concepts>
#include <type_traits>

// Constants. Float constants are the engine's single-precision values; the DOUBLE ones its double values.
inline constexpr float UE_PI = 3.1415926535897932f;
inline constexpr float UE_INV_PI = 0.31830988618f;
inline constexpr float UE_HALF_PI = 1.57079632679f;
inline constexpr float UE_TWO_PI = 6.28318530717f;
inline constexpr double UE_DOUBLE_PI = 3.141592653589793238462643383279502884197169399;
inline constexpr double UE_DOUBLE_INV_PI = 0.31830988618379067154;
inline constexpr double UE_DOUBLE_HALF_PI = 1.57079632679489661923;
inline constexpr double UE_DOUBLE_TWO_PI = 6.28318530717958647692;

/** Tolerance of "nearly equal" tests where float precision is enough (vectors, rotators). */
inline constexpr float UE_KINDA_SMALL_NUMBER = 1.e-4f;
/** Tolerance below which a squared length counts as zero (normalisation). */
inline constexpr float UE_SMALL_NUMBER = 1.e-8f;
inline constexpr float UE_BIG_NUMBER = 3.4e+38f;
inline constexpr double UE_DOUBLE_KINDA_SMALL_NUMBER = 1.e-4;
inline constexpr double UE_DOUBLE_SMALL_NUMBER = 1.e-8;
inline constexpr double UE_DOUBLE_BIG_NUMBER = 3.4e+38;
inline constexpr float KINDA_SMALL_NUMBER = UE_KINDA_SMALL_NUMBER;
inline constexpr float SMALL_NUMBER = UE_SMALL_NUMBER;
inline constexpr float BIG_NUMBER = UE_BIG_NUMBER;

/** A vector counts as normalised when its squared length is within this of 1 (IsNormalized). */
inline constexpr float UE_THRESH_VECTOR_NORMALIZED = 0.01f;
inline constexpr float THRESH_VECTOR_NORMALIZED = UE_THRESH_VECTOR_NORMALIZED;
/** A quaternion counts as normalised when its squared size is within this of 1. */
inline constexpr float UE_THRESH_QUAT_NORMALIZED = 0.01f;
inline constexpr float THRESH_QUAT_NORMALIZED = UE_THRESH_QUAT_NORMALIZED;

namespace UE::Math::Private
{
// True for a call whose arguments are all arithmetic, not all of one type, and at least one floating point:
// such calls are worked in the common type of the arguments.
template <typename... Ts>
concept MixedFloatArgs = (std::is_arithmetic_v<Ts> && ...) && (std::is_floating_point_v<Ts> || ...) &&
                         !(std::is_same_v<std::remove_cv_t<Ts>, std::common_type_t<Ts...>> && ...);
} // namespace UE::Math::Private

struct FMath
{
    // Comparison and rounding ---------------------------------------------------------------------------

    template <typename T>
    static constexpr T Abs(const T A)
    {
        return (A < static_cast<T>(0)) ? -A : A;
    }

    /** 1, -1 or 0 of the type of A. */
    template <typename T>
    static constexpr T Sign(const T A)
    {
        return (A > static_cast<T>(0)) ? static_cast<T>(1) : ((A < static_cast<T>(0)) ? static_cast<T>(-1) : static_cast<T>(0));
    }

    template <typename T>
    static constexpr T Max(const T A, const T B)
    {
        return (A >= B) ? A : B;
    }
    template <int = 0, typename A, typename B>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static constexpr auto Max(const A X, const B Y)
    {
        using T = std::common_type_t<A, B>;
        return Max<T>(static_cast<T>(X), static_cast<T>(Y));
    }

    template <typename T>
    static constexpr T Min(const T A, const T B)
    {
        return (A <= B) ? A : B;
    }
    template <int = 0, typename A, typename B>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static constexpr auto Min(const A X, const B Y)
    {
        using T = std::common_type_t<A, B>;
        return Min<T>(static_cast<T>(X), static_cast<T>(Y));
    }

    template <typename T>
    static constexpr T Max3(const T A, const T B, const T C)
    {
        return Max(Max(A, B), C);
    }
    template <typename T>
    static constexpr T Min3(const T A, const T B, const T C)
    {
        return Min(Min(A, B), C);
    }

    /** X limited to [MinValue, MaxValue]; MinValue wins when the range is empty. */
    template <typename T>
    static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
    {
        return (X < MinValue) ? MinValue : ((X < MaxValue) ? X : MaxValue);
    }
    template <int = 0, typename A, typename B, typename C>
        requires UE::Math::Private::MixedFloatArgs<A, B, C>
    static constexpr auto Clamp(const A X, const B MinValue, const C MaxValue)
    {
        using T = std::common_type_t<A, B, C>;
        return Clamp<T>(static_cast<T>(X), static_cast<T>(MinValue), static_cast<T>(MaxValue));
    }

    template <typename T>
    static constexpr T Square(const T A)
    {
        return A * A;
    }
    template <typename T>
    static constexpr T Cube(const T A)
    {
        return A * A * A;
    }

    static int32 TruncToInt32(float F) { return static_cast<int32>(F); }
    static int32 TruncToInt32(double F) { return static_cast<int32>(F); }
    static int64 TruncToInt64(double F) { return static_cast<int64>(F); }
    static int32 TruncToInt(float F) { return TruncToInt32(F); }
    static int64 TruncToInt(double F) { return TruncToInt64(F); }
    static int32 FloorToInt32(float F) { return static_cast<int32>(std::floor(F)); }
    static int32 FloorToInt32(double F) { return static_cast<int32>(std::floor(F)); }
    static int64 FloorToInt64(double F) { return static_cast<int64>(std::floor(F)); }
    static int32 FloorToInt(float F) { return FloorToInt32(F); }
    static int64 FloorToInt(double F) { return FloorToInt64(F); }
    static int32 CeilToInt32(float F) { return static_cast<int32>(std::ceil(F)); }
    static int32 CeilToInt32(double F) { return static_cast<int32>(std::ceil(F)); }
    static int64 CeilToInt64(double F) { return static_cast<int64>(std::ceil(F)); }
    static int32 CeilToInt(float F) { return CeilToInt32(F); }
    static int64 CeilToInt(double F) { return CeilToInt64(F); }
    /** Halves round up (towards +infinity): 2.5 -> 3, -2.5 -> -2. */
    static int32 RoundToInt32(float F) { return FloorToInt32(F + 0.5f); }
    static int32 RoundToInt32(double F) { return FloorToInt32(F + 0.5); }
    static int64 RoundToInt64(double F) { return FloorToInt64(F + 0.5); }
    static int32 RoundToInt(float F) { return RoundToInt32(F); }
    static int64 RoundToInt(double F) { return RoundToInt64(F); }
    static float FloorToFloat(float F) { return std::floor(F); }
    static double FloorToDouble(double F) { return std::floor(F); }
    static float Frac(float F) { return F - std::floor(F); }
    static double Frac(double F) { return F - std::floor(F); }

    // Roots, powers and trigonometry (radians) -------------------------------------------------------------

    static float Sqrt(float V) { return std::sqrt(V); }
    static double Sqrt(double V) { return std::sqrt(V); }
    template <std::integral T>
    static double Sqrt(T V)
    {
        return std::sqrt(static_cast<double>(V));
    }
    /** 1 / sqrt(V), computed exactly (no estimate). */
    static float InvSqrt(float V) { return 1.0f / std::sqrt(V); }
    static double InvSqrt(double V) { return 1.0 / std::sqrt(V); }
    template <std::integral T>
    static double InvSqrt(T V)
    {
        return 1.0 / std::sqrt(static_cast<double>(V));
    }
    static float Pow(float A, float B) { return std::pow(A, B); }
    static double Pow(double A, double B) { return std::pow(A, B); }
    template <int = 0, typename A, typename B>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static auto Pow(const A X, const B Y)
    {
        using T = std::common_type_t<A, B>;
        return Pow(static_cast<T>(X), static_cast<T>(Y));
    }
    static float Exp(float V) { return std::exp(V); }
    static double Exp(double V) { return std::exp(V); }
    static float Loge(float V) { return std::log(V); }
    static double Loge(double V) { return std::log(V); }

    static float Sin(float V) { return std::sin(V); }
    static double Sin(double V) { return std::sin(V); }
    static float Cos(float V) { return std::cos(V); }
    static double Cos(double V) { return std::cos(V); }
    static float Tan(float V) { return std::tan(V); }
    static double Tan(double V) { return std::tan(V); }
    static float Asin(float V) { return std::asin(V); }
    static double Asin(double V) { return std::asin(V); }
    static float Acos(float V) { return std::acos(V); }
    static double Acos(double V) { return std::acos(V); }
    static float Atan(float V) { return std::atan(V); }
    static double Atan(double V) { return std::atan(V); }
    static float Atan2(float Y, float X) { return std::atan2(Y, X); }
    static double Atan2(double Y, double X) { return std::atan2(Y, X); }
    template <int = 0, typename A, typename B>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static auto Atan2(const A Y, const B X)
    {
        using T = std::common_type_t<A, B>;
        return Atan2(static_cast<T>(Y), static_cast<T>(X));
    }
    static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
    {
        *ScalarSin = std::sin(Value);
        *ScalarCos = std::cos(Value);
    }
    static void SinCos(double* ScalarSin, double* ScalarCos, double Value)
    {
        *ScalarSin = std::sin(Value);
        *ScalarCos = std::cos(Value);
    }

    /**
     * Remainder of X / Y with the sign of X (std::fmod). A divisor within SMALL_NUMBER of zero (Y == 0
     * among them) gives 0, as in the engine, instead of NaN.
     */
    static float Fmod(float X, float Y) { return (std::fabs(Y) <= UE_SMALL_NUMBER) ? 0.0f : std::fmod(X, Y); }
    static double Fmod(double X, double Y) { return (std::fabs(Y) <= UE_DOUBLE_SMALL_NUMBER) ? 0.0 : std::fmod(X, Y); }
    template <int = 0, typename A, typename B>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static auto Fmod(const A X, const B Y)
    {
        using T = std::common_type_t<A, B>;
        return Fmod(static_cast<T>(X), static_cast<T>(Y));
    }

    static constexpr float RadiansToDegrees(float RadVal) { return RadVal * (180.0f / UE_PI); }
    static constexpr double RadiansToDegrees(double RadVal) { return RadVal * (180.0 / UE_DOUBLE_PI); }
    static constexpr float DegreesToRadians(float DegVal) { return DegVal * (UE_PI / 180.0f); }
    static constexpr double DegreesToRadians(double DegVal) { return DegVal * (UE_DOUBLE_PI / 180.0); }
    template <std::integral T>
    static constexpr double RadiansToDegrees(T RadVal)
    {
        return RadiansToDegrees(static_cast<double>(RadVal));
    }
    template <std::integral T>
    static constexpr double DegreesToRadians(T DegVal)
    {
        return DegreesToRadians(static_cast<double>(DegVal));
    }

    // Tests -----------------------------------------------------------------------------------------------

    static bool IsNaN(float A) { return std::isnan(A); }
    static bool IsNaN(double A) { return std::isnan(A); }
    static bool IsFinite(float A) { return std::isfinite(A); }
    static bool IsFinite(double A) { return std::isfinite(A); }

    /** |Value| <= ErrorTolerance. */
    static constexpr bool IsNearlyZero(float Value, float ErrorTolerance = UE_SMALL_NUMBER)
    {
        return Abs(Value) <= ErrorTolerance;
    }
    static constexpr bool IsNearlyZero(double Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
    {
        return Abs(Value) <= ErrorTolerance;
    }
    template <int = 0, typename A, typename B>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static constexpr bool IsNearlyZero(const A Value, const B ErrorTolerance)
    {
        using T = std::common_type_t<A, B>;
        return IsNearlyZero(static_cast<T>(Value), static_cast<T>(ErrorTolerance));
    }

    /** |A - B| <= ErrorTolerance. */
    static constexpr bool IsNearlyEqual(float A, float B, float ErrorTolerance = UE_SMALL_NUMBER)
    {
        return Abs(A - B) <= ErrorTolerance;
    }
    static constexpr bool IsNearlyEqual(double A, double B, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
    {
        return Abs(A - B) <= ErrorTolerance;
    }
    template <int = 0, typename A, typename B>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static constexpr bool IsNearlyEqual(const A X, const B Y)
    {
        using T = std::common_type_t<A, B>;
        return IsNearlyEqual(static_cast<T>(X), static_cast<T>(Y));
    }
    template <int = 0, typename A, typename B, typename C>
        requires UE::Math::Private::MixedFloatArgs<A, B, C>
    static constexpr bool IsNearlyEqual(const A X, const B Y, const C ErrorTolerance)
    {
        using T = std::common_type_t<A, B, C>;
        return IsNearlyEqual(static_cast<T>(X), static_cast<T>(Y), static_cast<T>(ErrorTolerance));
    }

    // Interpolation and angles --------------------------------------------------------------------------

    /** A + Alpha * (B - A), in the type of A and B (scalars or vectors). */
    template <typename T, typename U>
    static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        return static_cast<T>(A + Alpha * (B - A));
    }
    template <int = 0, typename A, typename B, typename U>
        requires UE::Math::Private::MixedFloatArgs<A, B>
    static constexpr auto Lerp(const A& X, const B& Y, const U& Alpha)
    {
        using T = std::common_type_t<A, B>;
        return Lerp<T, U>(static_cast<T>(X), static_cast<T>(Y), Alpha);
    }

    /**
     * Turns the angle Current (degrees) toward Desired along the shorter way by at most |DeltaRate|, all in
     * single precision. A rate of 0 gives Current and a rate of 360 or more gives Desired; the result is
     * always in the ClampAxis form [0, 360).
     */
    static float FixedTurn(float InCurrent, float InDesired, float InDeltaRate);

    /** The point where the line through Point1 and Point2 meets the plane (no test for a parallel line). */
    static FVector LinePlaneIntersection(const FVector& Point1, const FVector& Point2, const FPlane& Plane);
};
