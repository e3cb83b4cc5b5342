#include "Collision/Planar/PlanarEdgeNormals.h"

namespace
{
// A counter-clockwise edge turned a quarter clockwise points out of the core.
FPlanarVector OutwardNormal(const FPlanarVector& CounterClockwiseEdge)
{
    return FPlanarVector(CounterClockwiseEdge.Z, -CounterClockwiseEdge.Y).GetSafeNormal();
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
