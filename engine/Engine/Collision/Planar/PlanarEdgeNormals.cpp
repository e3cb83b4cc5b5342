#include "Collision/Planar/PlanarEdgeNormals.h"

#include "Collision/Planar/PlanarTolerances.h"

#include <limits>

namespace
{
// A counter-clockwise edge turned a quarter clockwise points out of the core. An edge along an axis (the sides
// of an unturned box, an upright capsule) gives the same bits without a square root or a division: the root of
// a square is its magnitude, and a value over its magnitude is one, a zero over it a zero of that sign.
FPlanarVector OutwardNormal(const FPlanarVector& CounterClockwiseEdge)
{
    const FPlanarVector Outward(CounterClockwiseEdge.Z, -CounterClockwiseEdge.Y);
    const double LengthSquared = Outward.SizeSquared();
    const bool bOnAxis = Outward.Y == 0.0 || Outward.Z == 0.0;
    // Inside these limits the square neither vanishes nor overflows; NaN fails them.
    const bool bSquareExact =
        LengthSquared > PlanarTolerances::SafeNormalLengthSquared && LengthSquared <= std::numeric_limits<double>::max();
    if (!bOnAxis || !bSquareExact)
    {
        return Outward.GetSafeNormal();
    }
    const auto UnitOrZero = [](double Value) { return Value == 0.0 ? Value : (Value > 0.0 ? 1.0 : -1.0); };
    return {UnitOrZero(Outward.Y), UnitOrZero(Outward.Z)};
}
} // namespace

FPlanarEdgeNormals FPlanarEdgeNormals::Of(const FPlanarShape& Shape)
{
    FPlanarEdgeNormals Result;
    const int32 NumVertices = Shape.GetNumVertices();
    if (NumVertices == 1)
    {
        Result.Normals[0] = FPlanarVector(); // a point has no edge: a placeholder the merge reads and never uses
        return Result;
    }
    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        const int32 Next = Index + 1 == NumVertices ? 0 : Index + 1;
        Result.Normals[Index] = OutwardNormal(Shape.GetVertex(Next) - Shape.GetVertex(Index));
    }
    return Result;
}
