#pragma once

#include "CoreTypes.h"
#include "Collision/Planar/PlanarEdgeNormals.h"
#include "Collision/Planar/PlanarShape.h"
#include "Collision/Planar/PlanarVector.h"
#include "Collision/Planar/UnzeroedArray.h"

// The set of translations that bring a moving shape into contact with a static one: the core polygon
// Static (+) -Moving, rounded by the sum of the radii. A translation X touches when X lies on its rounded
// boundary, so every pair query becomes a query of the origin (or a ray from it) against this one shape.
//
// Each vertex remembers the static and moving core vertices it is made of, so a feature found here maps back
// to the contact on the two shapes. Built on the stack; holds pointers to both shapes (and to the static
// shape's kept normals) for its lifetime.
class FPlanarMinkowskiDifference
{
public:
    static constexpr int32 MaxVertices = 2 * FPlanarShape::MaxVertices;

    // A point of the rounded boundary and the core feature (vertex, or edge Index -> Index + 1) it lies on.
    struct FFeaturePoint
    {
        int32 Index = 0;
        bool bOnEdge = false;
        FPlanarVector CorePoint;  // the nearest point of the core polygon, world units
        FPlanarVector Normal;     // unit outward normal there: from the static shape toward the moving one
        double Separation = 0.0;  // signed gap of the origin to the rounded boundary (negative inside)
        double Time = 1.0;        // fraction of the ray at which it reaches this point (rays only)
    };

    // The merge's outcome for one static shape and a moving shape: the core vertices each edge is made of and
    // whose normal it takes. The merge reads nothing but each shape's vertex count, its starting vertex (the
    // static one's lowest, the moving one's top) and its edge normals, so a moving shape that agrees with the
    // one it was made for in all three gets the same edges from it without a merge. Kept with the static shape
    // and cleared whenever that changes.
    struct FMergeOrder
    {
        int32 NumEdges = 0; // none kept
        int32 NumMerged = 0;
        // The moving shape it was made for.
        int32 NumMoving = 0;
        int32 MovingHighest = 0;
        FPlanarVector MovingNormals[FPlanarShape::MaxVertices];
        // By edge of the difference.
        uint8 StaticIndices[MaxVertices];
        uint8 MovingIndices[MaxVertices];
        bool bStaticNormals[MaxVertices]; // the edge takes the static shape's normal, else the moving one's
        bool bMergedEdges[MaxVertices];

        void Clear() { NumEdges = 0; }
        /** True when it was made for a moving shape of these normals, NumMoving vertices and this top vertex. */
        bool Fits(const FPlanarEdgeNormals& Normals, int32 InNumMoving, int32 InMovingHighest) const;
    };

    /**
     * The shapes' edge normals, when their owners keep them, are passed in; null ones are made here. KeptOrder,
     * when given, is the static shape's kept merge order: used when it fits the moving shape, made again otherwise.
     */
    FPlanarMinkowskiDifference(const FPlanarShape& InStatic, const FPlanarShape& InMoving,
                               const FPlanarEdgeNormals* InStaticNormals = nullptr,
                               const FPlanarEdgeNormals* InMovingNormals = nullptr, FMergeOrder* KeptOrder = nullptr);
    FPlanarMinkowskiDifference(const FPlanarMinkowskiDifference&) = delete; // may point at its own normals
    FPlanarMinkowskiDifference& operator=(const FPlanarMinkowskiDifference&) = delete;

    /** Number of core vertices (1 to MaxVertices). */
    int32 GetNumVertices() const { return NumVertices; }
    /** Core vertex Index, counter-clockwise, world units. */
    const FPlanarVector& GetVertex(int32 Index) const { return Vertices[Index]; }
    /** Rounding radius: the sum of both shapes' radii, world units. */
    double GetRadius() const { return Radius; }

    /** The boundary point nearest the origin, with the origin's signed separation from the rounded shape. */
    FFeaturePoint FindNearest() const;
    /** True when the origin is surely more than Gap outside the rounded shape; false may still be that far. */
    bool IsFartherThan(double Gap) const;
    /** The first boundary point the ray from the origin along Delta (of length DeltaLength) enters through, if
     *  within the ray; OutEntry is meaningful only then. */
    bool Raycast(const FPlanarVector& Delta, double DeltaLength, FFeaturePoint& OutEntry) const;
    /** True when moving along Delta from a touching origin goes into the shape rather than away or along it. */
    bool IsMovingInto(const FFeaturePoint& Touch, const FPlanarVector& Delta) const;

    /** The static shape's core point at a boundary feature (the middle of the contact for parallel faces). */
    FPlanarVector GetStaticCorePoint(const FFeaturePoint& Feature) const;
    /** The static surface normal at a feature: its face normal, or at a sharp corner the face most opposing Delta. */
    FPlanarVector GetStaticSurfaceNormal(const FFeaturePoint& Feature, const FPlanarVector& Delta) const;

private:
    // Each returns the number of merged edges whose normals are still to be made.
    int32 Build(int32 MovingHighest, FMergeOrder* OutOrder);
    int32 BuildFromOrder(const FMergeOrder& Order);
    void KeepOrder(int32 NumMerged, int32 MovingHighest, FMergeOrder& OutOrder) const;
    void ComputeMergedEdgeNormals();
    int32 NumEdges() const { return NumVertices >= 2 ? NumVertices : 0; }
    int32 Next(int32 Index) const { return Index + 1 == NumVertices ? 0 : Index + 1; }
    int32 Previous(int32 Index) const { return Index == 0 ? NumVertices - 1 : Index - 1; }

    FFeaturePoint FindNearestInside() const;
    FFeaturePoint FindNearestOutside() const;
    bool RaycastEdge(int32 Edge, const FPlanarVector& Delta, double Approach, double IntoLimit,
                     FFeaturePoint& InOutBest) const;
    bool IsGrazingCorner(int32 Edge, double Position, double Length, const FPlanarVector& Delta, double IntoLimit) const;
    bool RaycastVertex(int32 Vertex, const FPlanarVector& Delta, double DeltaLength, FFeaturePoint& InOutBest) const;
    FPlanarVector GetParallelContactMiddle(int32 Edge, const FPlanarVector& CorePoint) const;

    const FPlanarShape* Static = nullptr;
    const FPlanarShape* Moving = nullptr;
    const FPlanarEdgeNormals* StaticNormals = nullptr;
    const FPlanarEdgeNormals* MovingNormals = nullptr;
    FPlanarEdgeNormals OwnStaticNormals; // when the caller keeps none
    FPlanarEdgeNormals OwnMovingNormals;
    // Build fills these up to NumVertices.
    TUnzeroedArray<FPlanarVector, MaxVertices> Vertices;
    TUnzeroedArray<FPlanarVector, MaxVertices> EdgeNormals; // unit, outward
    double EdgeOffsets[MaxVertices]; // Dot(normal, the edge's vertex): minus the origin's height over its line
    bool bMergedEdges[MaxVertices]; // made of a static and a moving edge that are parallel
    int32 StaticIndices[MaxVertices];
    int32 MovingIndices[MaxVertices];
    int32 NumVertices = 0;
    double Radius = 0.0;
};
