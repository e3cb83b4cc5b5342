/*
 * Carries a box along a path by distance travelled, not by stepping from point to point. Each tick
 * adds to the distance, folds it into one pass of the path and looks up the place there. The box
 * is then moved and its motion reported on it for whatever stands on it. Since the place depends
 * on the total distance alone, rounding in earlier positions does not build up.
 */
#include "GameFramework/MovingPlatform.h"

#include "Components/BoxComponent.h"

#include <cmath>

AMovingPlatform::AMovingPlatform(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
    Box = CreateDefaultSubobject<UBoxComponent>(FName(TEXT("PlatformBox")));
    // Only a movable component counts as a dynamic base in MovementBaseUtility; otherwise its
    // velocity would read as zero for characters.
    Box->Mobility = EComponentMobility::Movable;
    RootComponent = Box;
}

void AMovingPlatform::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // The velocity below is divided by this time.
    if (DeltaSeconds <= 0.f)
    {
        return;
    }
    const FVector OldLocation = Box->GetComponentLocation();
    TravelledDistance += static_cast<double>(Speed) * DeltaSeconds;
    const FVector NewLocation = PathPoints.Num() >= 2 ? GetPathLocation(TravelledDistance) : OldLocation;
    Box->SetWorldLocationAndRotation(NewLocation, GetTurnedRotation(DeltaSeconds));
    // Taken from the distance really covered, so a tick that turns round at an end of the path
    // reports the net motion, not Speed.
    Box->ComponentVelocity = (Box->GetComponentLocation() - OldLocation) / DeltaSeconds;
    Box->SetPhysicsAngularVelocityInRadians(FVector(FMath::DegreesToRadians(static_cast<double>(TurnRate)), 0.0, 0.0));
}

FQuat AMovingPlatform::GetTurnedRotation(float DeltaSeconds) const
{
    const FQuat Current = Box->GetComponentQuat();
    if (TurnRate == 0.f)
    {
        return Current;
    }
    const double Angle = FMath::DegreesToRadians(static_cast<double>(TurnRate) * DeltaSeconds);
    // The turn is multiplied in from the left, which makes it about the world's X and not the
    // box's own. Normalizing keeps rounding from building up over many ticks.
    return (FQuat(FVector::ForwardVector, Angle) * Current).GetNormalized();
}

double AMovingPlatform::GetPathLength() const
{
    double Length = 0.0;
    for (int32 Index = 1; Index < PathPoints.Num(); ++Index)
    {
        Length += FVector::Dist(PathPoints[Index - 1], PathPoints[Index]);
    }
    if (bLoop && PathPoints.Num() >= 2)
    {
        Length += FVector::Dist(PathPoints.Last(), PathPoints[0]);
    }
    return Length;
}

FVector AMovingPlatform::GetPathLocation(double Distance) const
{
    if (PathPoints.IsEmpty())
    {
        return Box->GetComponentLocation();
    }
    const double PassLength = GetPathLength();
    if (PassLength <= 0.0)
    {
        return PathPoints[0];
    }
    // A loop repeats every pass; there and back repeats every two, the second one backwards.
    const double Period = bLoop ? PassLength : 2.0 * PassLength;
    // Back and forth over a path of 100, the period is 200: a distance of 250 gives 50 on the way
    // out, and 150 gives 200 - 150 = 50 on the way back.
    double Along = std::fmod(Distance, Period);
    if (Along < 0.0)
    {
        // The remainder keeps the sign of Distance, so a negative Speed lands here: -30 becomes
        // 170, which folds back to 30.
        Along += Period;
    }
    return GetLocationOnPass(Along <= PassLength ? Along : Period - Along);
}

FVector AMovingPlatform::GetLocationOnPass(double Distance) const
{
    // A loop has one more segment, from the last point to the first; the modulo below closes it.
    const int32 NumSegments = bLoop ? PathPoints.Num() : PathPoints.Num() - 1;
    for (int32 Segment = 0; Segment < NumSegments; ++Segment)
    {
        const FVector& From = PathPoints[Segment];
        const FVector& To = PathPoints[(Segment + 1) % PathPoints.Num()];
        const double Length = FVector::Dist(From, To);
        // Repeated points make a segment of no length, which is passed over to avoid dividing by
        // zero.
        if (Distance <= Length && Length > 0.0)
        {
            return From + (To - From) * (Distance / Length);
        }
        // What remains is measured from the start of the next segment: 120 along segments of 100
        // and 50 leaves 20, which is 0.4 of the second.
        Distance -= Length;
    }
    // Reached when rounding leaves a little distance past the last segment.
    return bLoop ? PathPoints[0] : PathPoints.Last();
}
