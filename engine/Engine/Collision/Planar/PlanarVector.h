#pragma once

#include "Collision/Planar/PlanarTolerances.h"

#include <bit>
#include <cmath>
#include <cstdint>

// A point or offset in the play plane: Y across, Z up (X, the depth axis, is dropped). World units.
struct FPlanarVector
{
    double Y = 0.0; // across, world units
    double Z = 0.0; // up, world units

    constexpr FPlanarVector() = default;
    constexpr FPlanarVector(double InY, double InZ) : Y(InY), Z(InZ) {}

    constexpr FPlanarVector operator+(const FPlanarVector& Other) const { return {Y + Other.Y, Z + Other.Z}; }
    constexpr FPlanarVector operator-(const FPlanarVector& Other) const { return {Y - Other.Y, Z - Other.Z}; }
    constexpr FPlanarVector operator-() const { return {-Y, -Z}; }
    constexpr FPlanarVector operator*(double Scale) const { return {Y * Scale, Z * Scale}; }
    constexpr FPlanarVector operator/(double Scale) const { return {Y / Scale, Z / Scale}; }
    constexpr FPlanarVector& operator+=(const FPlanarVector& Other)
    {
        Y += Other.Y;
        Z += Other.Z;
        return *this;
    }
    constexpr FPlanarVector& operator-=(const FPlanarVector& Other)
    {
        Y -= Other.Y;
        Z -= Other.Z;
        return *this;
    }
    constexpr FPlanarVector& operator*=(double Scale)
    {
        Y *= Scale;
        Z *= Scale;
        return *this;
    }
    constexpr bool operator==(const FPlanarVector& Other) const = default;
    /** True when both components are the same bit for bit: unlike ==, signed zeros differ. */
    static bool IsSameBits(const FPlanarVector& A, const FPlanarVector& B)
    {
        return std::bit_cast<std::uint64_t>(A.Y) == std::bit_cast<std::uint64_t>(B.Y) &&
               std::bit_cast<std::uint64_t>(A.Z) == std::bit_cast<std::uint64_t>(B.Z);
    }

    /** Dot product. */
    static constexpr double Dot(const FPlanarVector& A, const FPlanarVector& B) { return A.Y * B.Y + A.Z * B.Z; }
    /** Scalar cross product: positive when B is counter-clockwise from A (+Y turning toward +Z). */
    static constexpr double Cross(const FPlanarVector& A, const FPlanarVector& B) { return A.Y * B.Z - A.Z * B.Y; }

    /** Length, world units. */
    double Size() const { return std::sqrt(SizeSquared()); }
    /** Squared length, world units squared. */
    constexpr double SizeSquared() const { return Y * Y + Z * Z; }
    /** Unit vector along this one, or zero when shorter than the tolerance (squared length). */
    FPlanarVector GetSafeNormal(double ToleranceSquared = PlanarTolerances::SafeNormalLengthSquared) const
    {
        const double LengthSquared = SizeSquared();
        return LengthSquared > ToleranceSquared ? *this / std::sqrt(LengthSquared) : FPlanarVector();
    }
    /** This vector turned a quarter counter-clockwise (+Y becomes +Z). */
    constexpr FPlanarVector Perp() const { return {-Z, Y}; }
};

constexpr FPlanarVector operator*(double Scale, const FPlanarVector& Vector) { return Vector * Scale; }
