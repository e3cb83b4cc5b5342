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
    if (NumVertices == 2)
    {
        // A segment's other side, bit for bit as its own edge gives it: the reversed edge is the negated one,
        // save that a difference of equal coordinates is +0 both ways, so a zero component keeps its sign.
        const FPlanarVector Side = OutwardNormal(Shape.GetVertex(1) - Shape.GetVertex(0));
        const auto Turned = [](double Value) { return Value == 0.0 ? Value : -Value; };
        Result.Normals[0] = Side;
        Result.Normals[1] = FPlanarVector(Turned(Side.Y), Turned(Side.Z));
        return Result;
    }
    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        const int32 Next = Index + 1 == NumVertices ? 0 : Index + 1;
        Result.Normals[Index] = OutwardNormal(Shape.GetVertex(Next) - Shape.GetVertex(Index));
    }
    return Result;
}

// Points and polygons; also a segment against a shape of another vertex count.
bool FPlanarEdgeNormals::AreSameForPolygons(const FPlanarShape& A, const FPlanarShape& B)
{
    const int32 NumVertices = A.GetNumVertices();
    if (NumVertices != B.GetNumVertices())
    {
        return false;
    }
    if (NumVertices == 1)
    {
        return true; // a point's placeholder needs no edge
    }
    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        const int32 Next = Index + 1 == NumVertices ? 0 : Index + 1;
        if (!FPlanarVector::IsSameBits(A.GetVertex(Next) - A.GetVertex(Index), B.GetVertex(Next) - B.GetVertex(Index)))
        {
            return false;
        }
    }
    return true;
}
