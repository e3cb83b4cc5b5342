#pragma once

#include "CoreTypes.h"
#include "Collision/Planar/PlanarBounds.h"
#include "Collision/Planar/PlanarVector.h"

// A rounded convex shape of the play plane: a core convex polygon of 1 to 4 vertices (a point, a segment or a
// quad) grown by a radius. Boxes are sharp quads, capsules rounded segments, circles rounded points.
//
// Angles are degrees about the X (depth) axis; a positive angle turns +Y toward +Z (counter-clockwise when
// looking along -X, Y to the right and Z up). Core vertices are stored counter-clockwise in that view.
class FPlanarShape
{
public:
    static constexpr int32 MaxVertices = 4;

    /** A point (zero radius) at Location. */
    static FPlanarShape MakePoint(const FPlanarVector& Location);
    /** A circle of Radius (world units) about Center. */
    static FPlanarShape MakeCircle(const FPlanarVector& Center, double Radius);
    /** A box of the given half extents (world units, along its own Y and Z) turned by AngleDegrees about X. */
    static FPlanarShape MakeBox(const FPlanarVector& Center, double HalfExtentY, double HalfExtentZ, double AngleDegrees);
    /**
     * A capsule of Radius whose ends are HalfHeight (world units, caps included) from Center along its axis.
     * The axis is +Z turned by AxisAngleDegrees like a box: 0 stands it upright, 90 or -90 lays it along Y;
     * its direction is (-sin, cos) of the angle. HalfHeight at or under Radius gives a circle.
     */
    static FPlanarShape MakeCapsule(const FPlanarVector& Center, double Radius, double HalfHeight, double AxisAngleDegrees);
    /** The same capsule from its core's half axis, which GetCapsuleCoreHalfAxis gives: for one that is placed often. */
    static FPlanarShape MakeCapsuleAround(const FPlanarVector& Center, double Radius,
                                          const FPlanarVector& CoreHalfAxis);
    /** The offset from a capsule's centre to its core's upper end (see MakeCapsule), world units. */
    static FPlanarVector GetCapsuleCoreHalfAxis(double Radius, double HalfHeight, double AxisAngleDegrees);

    /** Number of core vertices: 1 (point), 2 (segment) or 3 to 4 (polygon). */
    int32 GetNumVertices() const { return NumVertices; }
    /** Core vertex Index (counter-clockwise order), world units. */
    const FPlanarVector& GetVertex(int32 Index) const { return Vertices[Index]; }
    /** Rounding radius around the core, world units (>= 0). */
    double GetRadius() const { return Radius; }
    /** The reference point a sweep reports as the shape's location (the maker's centre), world units. */
    const FPlanarVector& GetCenter() const { return Center; }

    /** The tight axis-aligned bounds of the rounded shape. Inline: every query and every move asks for them. */
    FPlanarBounds GetBounds() const
    {
        if (NumVertices == 2)
        {
            return FPlanarBounds::FromPoints(Vertices[0], Vertices[1]).ExpandBy(Radius); // the loop's result, unrolled
        }
        FPlanarBounds Bounds{Vertices[0], Vertices[0]};
        for (int32 Index = 1; Index < NumVertices; ++Index)
        {
            Bounds = Bounds.Union({Vertices[Index], Vertices[Index]});
        }
        return Bounds.ExpandBy(Radius);
    }
    /** This shape moved by Offset (world units). */
    FPlanarShape Translated(const FPlanarVector& Offset) const;

private:
    FPlanarShape(const FPlanarVector& InCenter, double InRadius);

    // Appends a core vertex, skipping one within the touch distance of its neighbours: a box thinner than that
    // becomes a segment, a capsule whose core is shorter becomes a circle.
    void AddVertex(const FPlanarVector& Vertex);

    FPlanarVector Vertices[MaxVertices];
    int32 NumVertices = 0;
    double Radius = 0.0;
    FPlanarVector Center;
};
