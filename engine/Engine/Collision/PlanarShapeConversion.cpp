#include "Collision/PlanarShapeConversion.h"

#include "Collision/WorldCollisionTolerances.h"
#include "CollisionShape.h"

#include <cmath>
#include <numbers>

namespace
{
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
    using namespace PlanarShapeConversion;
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
} // namespace

namespace PlanarShapeConversion
{
FPlanarGeometry MakeBox(const FVector& Center, const FVector& HalfExtent, const FQuat& Rotation)
{
    const FVector Axes[3] = {Rotation.GetAxisX(), Rotation.GetAxisY(), Rotation.GetAxisZ()};
    const FPlaneFrame Frame = GetPlaneFrame(Rotation);
    const double HalfAcross = GetReach(Axes, HalfExtent, ToWorld(Frame.Across));
    const double HalfUp = GetReach(Axes, HalfExtent, ToWorld(Frame.Up));
    const double HalfDepth = GetReach(Axes, HalfExtent, FVector::ForwardVector);
    return {FPlanarShape::MakeBox(ToPlanar(Center), HalfAcross, HalfUp, Frame.GetAngleDegrees()),
            FCollisionDepthRange::Around(Center.X, HalfDepth)};
}

FPlanarGeometry MakeCapsule(const FVector& Center, double Radius, double HalfHeight, const FQuat& Rotation)
{
    const FVector Axis = Rotation.GetAxisZ();
    const double CoreHalfLength = FMath::Max(0.0, HalfHeight - Radius);
    const FPlanarVector ProjectedAxis = ToPlanar(Axis);
    const double ProjectedLength = ProjectedAxis.Size();
    // An axis whose projection points straight up (the usual standing character) is not turned: the frame and
    // its arc tangent would give a zero angle.
    const bool bProjectsStraightUp = ProjectedAxis.Y == 0.0 && ProjectedAxis.Z > 0.0;
    const double Angle =
        !bProjectsStraightUp && ProjectedAxis.SizeSquared() > WorldCollisionTolerances::MinPlanarAxisLengthSquared
            ? GetPlaneFrame(Rotation).GetAngleDegrees()
            : 0.0;
    return {FPlanarShape::MakeCapsule(ToPlanar(Center), Radius, Radius + CoreHalfLength * ProjectedLength, Angle),
            FCollisionDepthRange::Around(Center.X, Radius + CoreHalfLength * std::abs(Axis.X))};
}

FPlanarGeometry MakeSphere(const FVector& Center, double Radius)
{
    return {FPlanarShape::MakeCircle(ToPlanar(Center), Radius), FCollisionDepthRange::Around(Center.X, Radius)};
}

FPlanarGeometry MakeGeometry(const FCollisionShape& Shape, const FVector& Center, const FQuat& Rotation)
{
    switch (Shape.ShapeType)
    {
    case FCollisionShape::EShape::Box: return MakeBox(Center, Shape.GetBox(), Rotation);
    case FCollisionShape::EShape::Sphere: return MakeSphere(Center, Shape.GetSphereRadius());
    case FCollisionShape::EShape::Capsule:
        return MakeCapsule(Center, Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight(), Rotation);
    case FCollisionShape::EShape::Line: break;
    }
    return {FPlanarShape::MakePoint(ToPlanar(Center)), FCollisionDepthRange::Around(Center.X, 0.0)};
}
} // namespace PlanarShapeConversion
