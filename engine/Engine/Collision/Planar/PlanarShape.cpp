/*
 * Builds rounded convex outlines as a short list of core vertices plus a radius, and shifts
 * finished ones. Each maker starts from the private constructor, which sets the centre and a
 * clamped radius but no vertices, so vertices must follow before the shape is used. Points,
 * circles and boxes pass theirs through AddVertex, which drops near-duplicates; capsules write
 * both ends directly under the same distance test. Offsets are turned about the origin before the
 * centre is added.
 */
#include "Collision/Planar/PlanarShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
struct FSinCos
{
    double Sin = 0.0;
    double Cos = 1.0;
};

// Quarter turns come out exact, so an upright or lying shape has exactly level faces.
FSinCos SinCosDegrees(double AngleDegrees)
{
    if (AngleDegrees == 0.0)
    {
        return {0.0, 1.0}; // most shapes are not turned; the same as the quarter-turn table's first entry
    }
    const double Wrapped = std::fmod(AngleDegrees, 360.0);
    const double QuarterTurns = Wrapped / 90.0;
    if (QuarterTurns == std::floor(QuarterTurns))
    {
        constexpr FSinCos Quarters[4] = {{0.0, 1.0}, {1.0, 0.0}, {0.0, -1.0}, {-1.0, 0.0}};
        // The remainder keeps the sign of a negative turn, so adding 4 brings it into 0 to 3: -90
        // degrees gives -1, then 3, the entry {-1, 0}.
        const int32 Index = (static_cast<int32>(QuarterTurns) % 4 + 4) % 4;
        return Quarters[Index];
    }
    const double Radians = Wrapped * (std::numbers::pi / 180.0);
    return {std::sin(Radians), std::cos(Radians)};
}

FPlanarVector Rotate(const FPlanarVector& Local, const FSinCos& Angle)
{
    return {Angle.Cos * Local.Y - Angle.Sin * Local.Z, Angle.Sin * Local.Y + Angle.Cos * Local.Z};
}

// Core edges shorter than the touch distance would carry a direction made of rounding: collapse them.
bool IsSamePoint(const FPlanarVector& A, const FPlanarVector& B)
{
    constexpr double MinEdgeLength = PlanarTolerances::TouchDistance;
    return (A - B).SizeSquared() <= MinEdgeLength * MinEdgeLength;
}

double NonNegative(double Value)
{
    // A NaN fails the comparison too and becomes 0.
    return Value > 0.0 ? Value : 0.0;
}
} // namespace

FPlanarShape::FPlanarShape(const FPlanarVector& InCenter, double InRadius)
    : Radius(NonNegative(InRadius))
    , Center(InCenter)
{
}

FPlanarShape FPlanarShape::MakePoint(const FPlanarVector& Location)
{
    return MakeCircle(Location, 0.0);
}

FPlanarShape FPlanarShape::MakeCircle(const FPlanarVector& Center, double Radius)
{
    FPlanarShape Shape(Center, Radius);
    Shape.AddVertex(Center);
    return Shape;
}

FPlanarShape FPlanarShape::MakeBox(const FPlanarVector& Center, double HalfExtentY, double HalfExtentZ, double AngleDegrees)
{
    const double HalfY = NonNegative(HalfExtentY);
    const double HalfZ = NonNegative(HalfExtentZ);
    const FSinCos Angle = SinCosDegrees(AngleDegrees);
    // Counter-clockwise from the lower left, an order that turning keeps.
    const FPlanarVector LocalCorners[4] = {{-HalfY, -HalfZ}, {HalfY, -HalfZ}, {HalfY, HalfZ}, {-HalfY, HalfZ}};
    FPlanarShape Shape(Center, 0.0);
    for (const FPlanarVector& Corner : LocalCorners)
    {
        Shape.AddVertex(Center + Rotate(Corner, Angle));
    }
    return Shape;
}

FPlanarShape FPlanarShape::MakeCapsule(const FPlanarVector& Center, double Radius, double HalfHeight, double AxisAngleDegrees)
{
    return MakeCapsuleAround(Center, Radius, GetCapsuleCoreHalfAxis(Radius, HalfHeight, AxisAngleDegrees));
}

FPlanarShape FPlanarShape::MakeCapsuleAround(const FPlanarVector& Center, double Radius,
                                             const FPlanarVector& CoreHalfAxis)
{
    // The two ends as AddVertex takes them, written straight in: placed on every move of a character.
    FPlanarShape Shape(Center, Radius);
    const FPlanarVector Low = Center - CoreHalfAxis;
    const FPlanarVector High = Center + CoreHalfAxis;
    Shape.Vertices[0] = Low;
    Shape.Vertices[1] = High;
    // With a count of 1 the second slot stays written but unused; Low is kept, as AddVertex keeps
    // the first.
    Shape.NumVertices = IsSamePoint(Low, High) ? 1 : 2;
    return Shape;
}

FPlanarVector FPlanarShape::GetCapsuleCoreHalfAxis(double Radius, double HalfHeight, double AxisAngleDegrees)
{
    // The caps take Radius off each end: radius 30 and half height 90 leave 60, which an angle of
    // 90 turns into (-60, 0).
    const double CoreHalfLength = NonNegative(HalfHeight - NonNegative(Radius));
    return Rotate({0.0, CoreHalfLength}, SinCosDegrees(AxisAngleDegrees));
}

FPlanarShape FPlanarShape::Translated(const FPlanarVector& Offset) const
{
    FPlanarShape Moved = *this;
    for (int32 Index = 0; Index < NumVertices; ++Index)
    {
        // Vertices are not merged again, so their count and order stay.
        Moved.Vertices[Index] += Offset;
    }
    Moved.Center += Offset;
    return Moved;
}

void FPlanarShape::AddVertex(const FPlanarVector& Vertex)
{
    check(NumVertices < MaxVertices);
    const bool bRepeatsLast = NumVertices > 0 && IsSamePoint(Vertices[NumVertices - 1], Vertex);
    // In a box without Z extent the third corner repeats the second and the fourth the first; this
    // test drops the fourth, leaving a segment.
    const bool bClosesOnFirst = NumVertices > 1 && IsSamePoint(Vertices[0], Vertex);
    if (!bRepeatsLast && !bClosesOnFirst)
    {
        Vertices[NumVertices++] = Vertex;
    }
}
