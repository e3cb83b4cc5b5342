#pragma once

// The stretch of the depth axis (world X) that a shape covers. Play happens in the Y-Z plane and every shape
// stands extruded along X over its range, so two shapes can meet only when their ranges overlap. Ranges are
// closed: ranges that only touch still overlap, so a query at the exact face of a box's depth meets it.
struct FCollisionDepthRange
{
    double Min = 0.0; // lowest X, world units
    double Max = 0.0; // highest X, world units

    /** The range Center +- HalfExtent (world units). */
    static FCollisionDepthRange Around(double Center, double HalfExtent)
    {
        return {Center - HalfExtent, Center + HalfExtent};
    }

    /** True when the ranges share at least one depth. */
    bool Overlaps(const FCollisionDepthRange& Other) const { return Min <= Other.Max && Other.Min <= Max; }
};
