#pragma once

#include "CoreTypes.h"
#include "Collision/Planar/PlanarShape.h"
#include "Collision/Planar/PlanarVector.h"
#include "Collision/Planar/UnzeroedArray.h"

// The unit outward normals of a shape's core edges (edge Index runs from vertex Index to the next; a segment
// has one for each side, a point a zero one). Every pair query needs them: a shape that many queries meet keeps
// them beside it instead of having each query make them again.
struct FPlanarEdgeNormals
{
    TUnzeroedArray<FPlanarVector, FPlanarShape::MaxVertices> Normals; // as many as the shape has vertices

    /** The normals of Shape's edges, each as GetSafeNormal gives it. */
    static FPlanarEdgeNormals Of(const FPlanarShape& Shape);
    /** True when Of gives A and B the same normals because the edges it reads are the same, bit for bit: a
     *  shape that only moved keeps its normals unless rounding changed an edge. Cheaper than making them. */
    static bool AreSameFor(const FPlanarShape& A, const FPlanarShape& B)
    {
        // Inline for segments, the shape of every moving character; bit for bit, as an edge's zero component
        // gives its normal's sign.
        if (A.GetNumVertices() != 2 || B.GetNumVertices() != 2)
        {
            return AreSameForPolygons(A, B);
        }
        return FPlanarVector::IsSameBits(A.GetVertex(1) - A.GetVertex(0), B.GetVertex(1) - B.GetVertex(0));
    }

private:
    static bool AreSameForPolygons(const FPlanarShape& A, const FPlanarShape& B);
};
