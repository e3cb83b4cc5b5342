// Component moves through the world: swept moves stopping short of contact, starts in penetration, moves
// without collision, and the movement component's moves that get out of penetrations.

#include "Collision/WorldCollisionTolerances.h"
#include "GameFramework/MovementComponent.h"
#include "WorldCollisionFixture.h"

#include <ostream>
#include <string>

using namespace CollisionTest;

namespace
{
// Moves land where double-precision sweeps put them; a hit's Time is a float.
constexpr double Tolerance = 1e-6;     // world units
constexpr double TimeTolerance = 1e-6; // fraction of the move

// Two different gaps: the first is what a swept move leaves before a contact, the second is added
// to the depth when a penetration is pushed out. Expected positions are built from the engine's
// constants so that they follow a change of either.
constexpr double PullBack = WorldCollisionTolerances::MovePullBackDistance;
constexpr double PenetrationPullBack = MovementComponentConstants::PenetrationPullBackDistance;

class ComponentMoveTest : public FWorldFixture
{
};

TEST_F(ComponentMoveTest, SweptMoveStopsShortOfContactAndReportsTheHit)
{
    AddFloor();
    UCapsuleComponent* Capsule = AddCapsule(FVector(0.0, 0.0, 200.0));
    FHitResult Hit;
    EXPECT_TRUE(Capsule->MoveComponent(FVector(0.0, 0.0, -200.0), FQuat::Identity, true, &Hit));

    ExpectNear(Capsule->GetComponentLocation(), FVector(0.0, 0.0, 88.0 + PullBack), Tolerance);
    EXPECT_TRUE(Hit.IsValidBlockingHit());
    // The upright capsule touches the floor with its centre at Z = 88, which is 112 below the
    // start. The pull-back is taken off before dividing by the 200 asked for, so Time marks where
    // the capsule stops, not where it would touch.
    EXPECT_NEAR(Hit.Time, (112.0 - PullBack) / 200.0, TimeTolerance);
    EXPECT_EQ(Hit.Location, Capsule->GetComponentLocation());
    ExpectNear(Hit.ImpactPoint, FVector(0.0, 0.0, 0.0), Tolerance);
    ExpectNear(Hit.ImpactNormal, FVector(0.0, 0.0, 1.0), Tolerance);
}

TEST_F(ComponentMoveTest, SetWorldLocationWithSweepStopsToo)
{
    AddFloor();
    UCapsuleComponent* Capsule = AddCapsule(FVector(0.0, 50.0, 200.0));
    FHitResult Hit;
    // The target is an absolute spot, 188 below the contact height, so the sweep has to end at the
    // floor as a relative move would.
    Capsule->SetWorldLocation(FVector(0.0, 50.0, -100.0), true, &Hit);
    ExpectNear(Capsule->GetComponentLocation(), FVector(0.0, 50.0, 88.0 + PullBack), Tolerance);
    EXPECT_TRUE(Hit.bBlockingHit);
}

TEST_F(ComponentMoveTest, MoveStartingWithinThePullBackStaysAndSaysSo)
{
    AddFloor();
    // Half a pull-back above contact: not penetrating, but already nearer than a stopped move may
    // end. Keeping the full gap would mean moving backwards, so the move is dropped: the call
    // returns false and the location stays exactly as it was, while the hit is still reported as
    // blocking, at Time 0.
    const FVector Start(0.0, 0.0, 88.0 + PullBack / 2.0);
    UCapsuleComponent* Capsule = AddCapsule(Start);
    FHitResult Hit;
    EXPECT_FALSE(Capsule->MoveComponent(FVector(0.0, 0.0, -10.0), FQuat::Identity, true, &Hit));
    EXPECT_EQ(Capsule->GetComponentLocation(), Start);
    EXPECT_TRUE(Hit.IsValidBlockingHit());
    EXPECT_EQ(Hit.Time, 0.f);
}

// One move tried from the shared penetrating start. The defaults describe a blocked move without
// flags, so a row that is to be stopped needs only its name and delta.
struct FPenetratingMoveCase
{
    std::string Name;
    FVector Delta;
    EMoveComponentFlags Flags = MOVECOMP_NoFlags;
    bool bMoves = false;
};

// gtest finds this operator by the argument's type and prints the name in its messages instead of
// the struct's bytes.
std::ostream& operator<<(std::ostream& Stream, const FPenetratingMoveCase& Case)
{
    return Stream << Case.Name;
}

class PenetratingMoveTest : public FWorldFixture, public ::testing::WithParamInterface<FPenetratingMoveCase>
{
};

// The capsule starts 8 deep in the floor; only a move that leaves it (and may) goes.
TEST_P(PenetratingMoveTest, MovesOnlyOutOfThePenetration)
{
    const FPenetratingMoveCase& Case = GetParam();
    AddFloor();
    const FVector Start(0.0, 0.0, 80.0);
    UCapsuleComponent* Capsule = AddCapsule(Start);
    FHitResult Hit;
    EXPECT_EQ(Capsule->MoveComponent(Case.Delta, FQuat::Identity, true, &Hit, Case.Flags), Case.bMoves);

    // A move that is let go runs its full length and reports no blocking hit, even if it ends
    // inside the floor: OutAndAlong rises by only 1 and is still 7 deep afterwards.
    if (Case.bMoves)
    {
        ExpectNear(Capsule->GetComponentLocation(), Start + Case.Delta, Tolerance);
        EXPECT_FALSE(Hit.bBlockingHit);
        return;
    }
    EXPECT_EQ(Capsule->GetComponentLocation(), Start);
    EXPECT_TRUE(Hit.bStartPenetrating);
    // The centre at 80 is 8 below the contact height of 88.
    EXPECT_NEAR(Hit.PenetrationDepth, 8.0, 1e-5);
    ExpectNear(Hit.Normal, FVector(0.0, 0.0, 1.0), Tolerance);
}

// What counts is the part of the delta along the floor's normal: (0, 50, 0) has none and is
// blocked, (0, 50, 1) has 1 and goes. The last row repeats StraightOut with the one flag that
// makes the overlap block it. The lambda turns Name into part of the test's name, so names must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Moves, PenetratingMoveTest,
    ::testing::Values(FPenetratingMoveCase{"FurtherIn", FVector(0.0, 0.0, -10.0)},
                      FPenetratingMoveCase{"AlongTheSurface", FVector(0.0, 50.0, 0.0)},
                      FPenetratingMoveCase{"StraightOut", FVector(0.0, 0.0, 20.0), MOVECOMP_NoFlags, true},
                      FPenetratingMoveCase{"OutAndAlong", FVector(0.0, 50.0, 1.0), MOVECOMP_NoFlags, true},
                      FPenetratingMoveCase{"OutWhenBlockingOverlapsCount", FVector(0.0, 0.0, 20.0),
                                           MOVECOMP_NeverIgnoreBlockingOverlaps}),
    [](const ::testing::TestParamInfo<FPenetratingMoveCase>& Info) { return Info.param.Name; });

TEST_F(ComponentMoveTest, MovesWithoutSweepOrQueryCollisionTeleport)
{
    AddFloor();
    UCapsuleComponent* Capsule = AddCapsule(FVector(0.0, 0.0, 200.0));
    FHitResult Hit;
    EXPECT_TRUE(Capsule->MoveComponent(FVector(0.0, 0.0, -200.0), FQuat::Identity, false, &Hit));
    EXPECT_EQ(Capsule->GetComponentLocation(), FVector(0.0, 0.0, 0.0));
    EXPECT_FALSE(Hit.bBlockingHit);

    // PhysicsOnly takes the capsule out of queries, so a move that asks for a sweep is not swept.
    // It starts with its centre at the floor's surface, 88 deep, where a swept move further down
    // would be blocked.
    Capsule->SetCollisionEnabled(ECollisionEnabled::PhysicsOnly);
    EXPECT_TRUE(Capsule->MoveComponent(FVector(0.0, 0.0, -100.0), FQuat::Identity, true, &Hit));
    EXPECT_EQ(Capsule->GetComponentLocation(), FVector(0.0, 0.0, -100.0));
    EXPECT_FALSE(Hit.bBlockingHit);
}

TEST_F(ComponentMoveTest, MoveTooShortToSweepOnlyTurns)
{
    AddFloor();
    const FVector Start(0.0, 0.0, 80.0); // in penetration: a turn is not swept, so it is not stopped
    UCapsuleComponent* Capsule = AddCapsule(Start);
    FHitResult Hit;
    EXPECT_TRUE(Capsule->MoveComponent(FVector::ZeroVector, TurnAboutX(90.0), true, &Hit));
    EXPECT_EQ(Capsule->GetComponentLocation(), Start);
    EXPECT_TRUE(Capsule->GetComponentQuat().Equals(TurnAboutX(90.0), 1e-12));
    EXPECT_FALSE(Hit.bBlockingHit);

    // Half the shortest length that is swept. Such a delta is dropped, not applied: the call
    // returns true, yet the location stays exactly at Start.
    const FVector Tiny(0.0, WorldCollisionTolerances::MinSweepMoveLength / 2.0, 0.0);
    EXPECT_TRUE(Capsule->MoveComponent(Tiny, Capsule->GetComponentQuat(), true, &Hit));
    EXPECT_EQ(Capsule->GetComponentLocation(), Start);
}

TEST_F(ComponentMoveTest, SweepUsesTheNewRotationOnlyAtTheEnd)
{
    // Turned to lie along Y at the end of a move that stops at the floor: the stop is the upright capsule's.
    AddFloor();
    UCapsuleComponent* Capsule = AddCapsule(FVector(0.0, 0.0, 200.0));
    Capsule->MoveComponent(FVector(0.0, 0.0, -200.0), TurnAboutX(90.0), true);
    // Swept lying down, the capsule would have come to rest lower, on its radius instead of its
    // half height.
    EXPECT_NEAR(Capsule->GetComponentLocation().Z, 88.0 + PullBack, Tolerance);
    EXPECT_TRUE(Capsule->GetComponentQuat().Equals(TurnAboutX(90.0), 1e-12));
    FHitResult Trace; // and the scene holds it lying: a trace 50 to its side meets it
    // The trace ends at Z = 60, above the floor, so only the capsule can be met. Its radius is 34,
    // so upright it would be missed at Y = 50; lying along Y it reaches 88 to each side.
    EXPECT_TRUE(World->LineTraceSingleByChannel(Trace, FVector(0.0, 50.0, 200.0), FVector(0.0, 50.0, 60.0), ECC_Visibility));
}

TEST_F(ComponentMoveTest, MoveSkipsItsOwnActor)
{
    AddFloor();
    UCapsuleComponent* Capsule = AddCapsule(FVector(0.0, 0.0, 300.0));
    // The step is in the way: its top at Z = 110 would stop the capsule at about 198. It has the
    // same owner as the capsule, so the sweep passes it and the floor does the stopping.
    UBoxComponent* OwnStep = NewObject<UBoxComponent>(Capsule->GetOwner());
    OwnStep->SetBoxExtent(FVector(50.0, 50.0, 10.0));
    OwnStep->SetWorldLocation(FVector(0.0, 0.0, 100.0)); // not attached: it stays while the capsule moves
    OwnStep->RegisterComponent();

    Capsule->MoveComponent(FVector(0.0, 0.0, -300.0), FQuat::Identity, true);
    EXPECT_NEAR(Capsule->GetComponentLocation().Z, 88.0 + PullBack, Tolerance);
}

TEST_F(ComponentMoveTest, RidingCharacterSkipsItsBaseOnlyWhenAsked)
{
    UBoxComponent* Base = AddBox(FVector(0.0, 0.0, 0.0), FVector(500.0, 500.0, 10.0));
    const FVector Start(0.0, 0.0, 10.0 + 88.0 - 1.0); // sunk 1 into its base
    ACharacter* Character = AddCharacter(Start);
    Character->SetBase(Base);
    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    const FVector Along(0.0, 50.0, 0.0);

    // Sunk into the box and moving along its top, the capsule does not leave the penetration, so
    // the move is refused.
    EXPECT_FALSE(Capsule->MoveComponent(Along, FQuat::Identity, true));
    // The flag takes the component given to SetBase out of the sweep, so the same move goes
    // through while the capsule stays sunk in it.
    EXPECT_TRUE(Capsule->MoveComponent(Along, FQuat::Identity, true, nullptr, MOVECOMP_IgnoreBases));
    ExpectNear(Capsule->GetComponentLocation(), Start + Along, Tolerance);

    // The flag alone is not enough: with no base set there is nothing to skip, and the same box
    // blocks again.
    Character->SetBase(nullptr);
    EXPECT_FALSE(Capsule->MoveComponent(Along, FQuat::Identity, true, nullptr, MOVECOMP_IgnoreBases));
}

// The movement component's moves

class SafeMoveTest : public FWorldFixture
{
protected:
    // Spawns the character and hands back its movement component, which the tests drive directly.
    // Call it before GetLocation, since Character is null until then.
    UCharacterMovementComponent* PlaceCharacter(const FVector& Location)
    {
        Character = AddCharacter(Location);
        return Character->GetCharacterMovement();
    }

    FVector GetLocation() const { return Character->GetActorLocation(); }

    ACharacter* Character = nullptr;
};

TEST_F(SafeMoveTest, PushesOutOfAPenetrationOnceAndMakesTheMove)
{
    AddFloor();
    UCharacterMovementComponent* Movement = PlaceCharacter(FVector(0.0, 0.0, 80.0)); // 8 deep
    FHitResult Hit;
    EXPECT_TRUE(Movement->SafeMoveUpdatedComponent(FVector(0.0, 100.0, 0.0), FQuat::Identity, true, Hit));

    // Both parts show in the result: the push up by the depth of 8 plus the pull-back, and the
    // full 100 sideways, which was blocked until the push was made.
    ExpectNear(GetLocation(), FVector(0.0, 100.0, 80.0 + 8.0 + PenetrationPullBack), 1e-5);
    EXPECT_FALSE(Hit.bBlockingHit);
    // Tells a location changed by a push from one reached by moving alone; a plain move leaves it
    // false.
    EXPECT_TRUE(Movement->bJustTeleported);
    // No flag may be left behind, or it would change the moves that follow.
    EXPECT_EQ(Movement->MoveComponentFlags, MOVECOMP_NoFlags);
}

TEST_F(SafeMoveTest, PlainMoveWhenNotPenetrating)
{
    AddFloor();
    UCharacterMovementComponent* Movement = PlaceCharacter(FVector(0.0, 0.0, 200.0));
    FHitResult Hit;
    EXPECT_TRUE(Movement->SafeMoveUpdatedComponent(FVector(0.0, 0.0, -200.0), FQuat::Identity, true, Hit));
    EXPECT_NEAR(GetLocation().Z, 88.0 + PullBack, Tolerance);
    EXPECT_TRUE(Hit.IsValidBlockingHit());
    EXPECT_FALSE(Movement->bJustTeleported);
}

TEST_F(SafeMoveTest, ClampedAdjustmentSweepsPartWayOut)
{
    // Allowed 2 out of 8: the spot 2 up still overlaps, so the way out is swept (leaving the floor) and the
    // sideways move, still 6 deep, stays blocked.
    AddFloor();
    UCharacterMovementComponent* Movement = PlaceCharacter(FVector(0.0, 0.0, 80.0));
    Movement->MaxDepenetrationWithGeometry = 2.f;
    FHitResult Hit;
    EXPECT_FALSE(Movement->SafeMoveUpdatedComponent(FVector(0.0, 100.0, 0.0), FQuat::Identity, true, Hit));

    ExpectNear(GetLocation(), FVector(0.0, 0.0, 82.0), 1e-5);
    EXPECT_TRUE(Hit.bStartPenetrating);
    // The hit comes from the second attempt: the first was 8 deep, and the push took 2 of that.
    EXPECT_NEAR(Hit.PenetrationDepth, 6.0, 1e-4);
    // Set although the move itself was blocked, because the push did change the location.
    EXPECT_TRUE(Movement->bJustTeleported);
}

TEST_F(SafeMoveTest, GetsOutOfAFloorAndAWallAtOnce)
{
    // 8 into the floor and 4 into a wall on its right: out of the floor alone still overlaps the wall, and the
    // sweep up is stopped by the wall, so both ways out are combined; then the move down is made.
    AddFloor();
    AddBox(FVector(0.0, 80.0, 100.0), FVector(500.0, 50.0, 200.0)); // left face at Y = 30
    UCharacterMovementComponent* Movement = PlaceCharacter(FVector(0.0, 0.0, 80.0));
    FHitResult Hit;
    EXPECT_TRUE(Movement->SafeMoveUpdatedComponent(FVector(0.0, 0.0, -10.0), FQuat::Identity, true, Hit));

    // The capsule's radius of 34 reaches 4 past the wall's face at 30, so Y goes back by 4 plus
    // the penetration pull-back. The push up leaves the centre at 88 plus that same pull-back; the
    // move down by 10 then stops at the sweep's own gap above the floor, which is why Z uses the
    // other constant.
    ExpectNear(GetLocation(), FVector(0.0, -4.0 - PenetrationPullBack, 88.0 + PullBack), 1e-5);
    EXPECT_TRUE(Hit.IsValidBlockingHit());
}

TEST_F(SafeMoveTest, PenetrationAdjustmentIsClampedByWhatWasHit)
{
    UCharacterMovementComponent* Movement = PlaceCharacter(FVector(0.0, 0.0, 500.0));
    ACharacter* OtherPawn = AddCharacter(FVector(0.0, 1000.0, 500.0));
    // The hit is filled in by hand and nothing overlaps at these spots: the adjustment is worked
    // out from the hit's fields and the component's limits.
    FHitResult Hit;
    Hit.bBlockingHit = true;
    Hit.bStartPenetrating = true;
    Hit.PenetrationDepth = 300.f;
    Hit.Normal = FVector(0.0, 0.0, 1.0);

    ExpectNear(Movement->GetPenetrationAdjustment(Hit), FVector(0.0, 0.0, 300.0 + PenetrationPullBack), 1e-4);
    Movement->MaxDepenetrationWithGeometry = 200.f;
    // The limit applies to the total, so 300 plus the pull-back is cut to 200 with nothing added
    // on top.
    ExpectNear(Movement->GetPenetrationAdjustment(Hit), FVector(0.0, 0.0, 200.0), 1e-4);
    // The actor in the hit picks the limit: for a pawn, MaxDepenetrationWithPawn replaces the 200
    // set for geometry.
    Hit.HitObjectHandle = FActorInstanceHandle(OtherPawn);
    ExpectNear(Movement->GetPenetrationAdjustment(Hit), FVector(0.0, 0.0, Movement->MaxDepenetrationWithPawn), 1e-4);

    Hit.PenetrationDepth = 0.f; // no depth: the pull-back stands in for it
    // The usual pull-back is still added to the one standing in for the depth, which makes two.
    ExpectNear(Movement->GetPenetrationAdjustment(Hit), FVector(0.0, 0.0, 2.0 * PenetrationPullBack), 1e-6);
    // Without this flag there is nothing to get out of, whatever the normal says.
    Hit.bStartPenetrating = false;
    EXPECT_EQ(Movement->GetPenetrationAdjustment(Hit), FVector::ZeroVector);
}
} // namespace
