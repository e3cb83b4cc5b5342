#pragma once

#include "Collision/Planar/PlanarVector.h"

#include <algorithm>

// An axis-aligned box in the play plane (closed: touching boxes overlap). World units.
struct FPlanarBounds
{
    FPlanarVector Min; // lowest Y and Z
    FPlanarVector Max; // highest Y and Z

    /** The smallest box holding both points. */
    static FPlanarBounds FromPoints(const FPlanarVector& A, const FPlanarVector& B)
    {
        return {{std::min(A.Y, B.Y), std::min(A.Z, B.Z)}, {std::max(A.Y, B.Y), std::max(A.Z, B.Z)}};
    }

    /** True when the boxes share at least one point. */
    bool Intersects(const FPlanarBounds& Other) const
    {
        return Min.Y <= Other.Max.Y && Other.Min.Y <= Max.Y && Min.Z <= Other.Max.Z && Other.Min.Z <= Max.Z;
    }
    /** True when Point lies in the box (closed). */
    bool Contains(const FPlanarVector& Point) const
    {
        return Min.Y <= Point.Y && Point.Y <= Max.Y && Min.Z <= Point.Z && Point.Z <= Max.Z;
    }
    /** The smallest box holding both boxes. */
    FPlanarBounds Union(const FPlanarBounds& Other) const
    {
        return {{std::min(Min.Y, Other.Min.Y), std::min(Min.Z, Other.Min.Z)},
                {std::max(Max.Y, Other.Max.Y), std::max(Max.Z, Other.Max.Z)}};
    }
    /** This box grown by Amount (world units) on every side. */
    FPlanarBounds ExpandBy(double Amount) const
    {
        return {{Min.Y - Amount, Min.Z - Amount}, {Max.Y + Amount, Max.Z + Amount}};
    }
    /** This box moved by Offset. */
    FPlanarBounds ShiftBy(const FPlanarVector& Offset) const { return {Min + Offset, Max + Offset}; }
};
