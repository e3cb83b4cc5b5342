#include "Collision/PlanarOutline.h"

#include "Collision/PlanarShapeConversion.h"
#include "Collision/WorldCollisionTolerances.h"
#include "CollisionShape.h"

#include <cmath>
#include <numbers>

namespace
{
using PlanarShapeConversion::ToPlanar;
using PlanarShapeConversion::ToWorld;

// The turned frame of a shape in the play plane: Up is the shape's own Z direction, Across its Y direction.
struct FPlaneFrame
{
    FPlanarVector Across{1.0, 0.0};
    FPlanarVector Up{0.0, 1.0};

    /** The turn about X, degrees: positive turns +Y toward +Z. */
    double GetAngleDegrees() const { return std::atan2(Across.Z, Across.Y) * (180.0 / std::numbers::pi); }
};

FPlaneFrame GetPlaneFrame(const FQuat& Rotation)
{
    FPlaneFrame Frame;
    const FPlanarVector ProjectedUp = ToPlanar(Rotation.GetAxisZ());
    if (ProjectedUp.SizeSquared() > WorldCollisionTolerances::MinPlanarAxisLengthSquared)
    {
        Frame.Up = ProjectedUp.GetSafeNormal();
        Frame.Across = -Frame.Up.Perp();
    }
    else
    {
        // Local Z along depth: local Y then lies in the plane.
        Frame.Across = ToPlanar(Rotation.GetAxisY()).GetSafeNormal();
        Frame.Up = Frame.Across.Perp();
    }
    return Frame;
}

// How far a box's half extents reach along a direction: the sum over its axes of extent times |axis . direction|.
double GetReach(const FVector (&Axes)[3], const FVector& HalfExtent, const FVector& Direction)
{
    return HalfExtent.X * std::abs(Axes[0] | Direction) + HalfExtent.Y * std::abs(Axes[1] | Direction) +
           HalfExtent.Z * std::abs(Axes[2] | Direction);
}

FPlanarOutline MakeBoxOutline(const FVector& HalfExtent, const FQuat& Rotation)
{
    const FVector Axes[3] = {Rotation.GetAxisX(), Rotation.GetAxisY(), Rotation.GetAxisZ()};
    const FPlaneFrame Frame = GetPlaneFrame(Rotation);
    FPlanarOutline Outline;
    Outline.Kind = FPlanarOutline::EKind::Box;
    Outline.HalfAcross = GetReach(Axes, HalfExtent, ToWorld(Frame.Across));
    Outline.HalfUp = GetReach(Axes, HalfExtent, ToWorld(Frame.Up));
    Outline.AngleDegrees = Frame.GetAngleDegrees();
    Outline.HalfDepth = GetReach(Axes, HalfExtent, FVector::ForwardVector);
    return Outline;
}

FPlanarOutline MakeCapsuleOutline(double Radius, double HalfHeight, const FQuat& Rotation)
{
    const FVector Axis = Rotation.GetAxisZ();
    const double CoreHalfLength = FMath::Max(0.0, HalfHeight - Radius);
    const FPlanarVector ProjectedAxis = ToPlanar(Axis);
    const double ProjectedLength = ProjectedAxis.Size();
    // An axis whose projection points straight up (the usual standing character) is not turned: the frame and
    // its arc tangent would give a zero angle.
    const bool bProjectsStraightUp = ProjectedAxis.Y == 0.0 && ProjectedAxis.Z > 0.0;
    FPlanarOutline Outline;
    Outline.Kind = FPlanarOutline::EKind::Capsule;
    Outline.Radius = Radius;
    Outline.HalfAcross = Radius + CoreHalfLength * ProjectedLength;
    Outline.AngleDegrees =
        !bProjectsStraightUp && ProjectedAxis.SizeSquared() > WorldCollisionTolerances::MinPlanarAxisLengthSquared
            ? GetPlaneFrame(Rotation).GetAngleDegrees()
            : 0.0;
    Outline.HalfDepth = Radius + CoreHalfLength * std::abs(Axis.X);
    Outline.CoreHalfAxis = FPlanarShape::GetCapsuleCoreHalfAxis(Radius, Outline.HalfAcross, Outline.AngleDegrees);
    return Outline;
}

FPlanarOutline MakeCircleOutline(double Radius)
{
    FPlanarOutline Outline;
    Outline.Kind = FPlanarOutline::EKind::Circle;
    Outline.Radius = Radius;
    Outline.HalfDepth = Radius;
    return Outline;
}
} // namespace

FPlanarOutline FPlanarOutline::Make(const FCollisionShape& Shape, const FQuat& Rotation)
{
    switch (Shape.ShapeType)
    {
    case FCollisionShape::EShape::Box: return MakeBoxOutline(Shape.GetBox(), Rotation);
    case FCollisionShape::EShape::Sphere: return MakeCircleOutline(Shape.GetSphereRadius());
    case FCollisionShape::EShape::Capsule:
        return MakeCapsuleOutline(Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight(), Rotation);
    case FCollisionShape::EShape::Line: break;
    }
    return FPlanarOutline();
}

FPlanarGeometry FPlanarOutline::Place(const FVector& Center) const
{
    const FPlanarVector PlanarCenter = ToPlanar(Center);
    const FCollisionDepthRange Depth = FCollisionDepthRange::Around(Center.X, HalfDepth);
    switch (Kind)
    {
    case EKind::Box: return {FPlanarShape::MakeBox(PlanarCenter, HalfAcross, HalfUp, AngleDegrees), Depth};
    case EKind::Capsule: return {FPlanarShape::MakeCapsuleAround(PlanarCenter, Radius, CoreHalfAxis), Depth};
    case EKind::Circle: return {FPlanarShape::MakeCircle(PlanarCenter, Radius), Depth};
    case EKind::Point: break;
    }
    return {FPlanarShape::MakePoint(PlanarCenter), Depth};
}
