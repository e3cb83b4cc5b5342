// What the walking routine leans on: the step-up, the edge tolerance, the ledge side checks, the fall check
// with its time refund, the move revert and the walking rule of the two-wall adjustment.

#include "MovementFixture.h"

#include <ostream>

using namespace MovementTest;

namespace
{
constexpr double StandingZ = CharacterHalfHeight + 2.0; // a walking capsule's centre over a floor at Z = 0

// The tests share one sequence: WalkIntoStep builds the scene and runs the capsule into the step,
// then StepUp is asked to carry on from that hit. WalkIntoStep has to come first, because it sets
// Step and BlockedAt, which the later checks read.
class StepUpTest : public FMovementFixture
{
protected:
    /** The floor, a step of Height whose face is at Y = 100, and a walking character at Y = 0 that ran into it. */
    FHitResult WalkIntoStep(double Height)
    {
        // The box is centred at Y = 300 with a half extent of 200, so its near face is at Y = 100.
        // Its centre and half extent in Z are both Height / 2, so it rises from the floor's level
        // at Z = 0 to exactly Height.
        AddFloor();
        Step = AddBox(FVector(0.0, 300.0, Height / 2.0), FVector(500.0, 200.0, Height / 2.0));
        PlaceWalkingCharacter();
        FHitResult Hit(1.f);
        // A swept move, so the capsule stops at the face and Hit.Time tells how much of the 150
        // units was used. BlockedAt is read afterwards and is therefore the place a refused step
        // must return to, not the starting point.
        Movement->SafeMoveUpdatedComponent(MoveDelta, FQuat::Identity, true, Hit);
        EXPECT_TRUE(Hit.IsValidBlockingHit());
        BlockedAt = GetLocation();
        return Hit;
    }

    bool StepUp(const FHitResult& Hit, FStepDownResult* Result = nullptr)
    {
        // Hit.Time is the part of the move already made, so 1 - Hit.Time scales MoveDelta down to
        // what is left. Blocked at 0.4, for example, the step would be asked to cover the
        // remaining 90 of 150 units.
        return Movement->StepUp(FVector(0.0, 0.0, -1.0), MoveDelta * (1.f - Hit.Time), Hit, Result);
    }

    const FVector MoveDelta = FVector(0.0, 150.0, 0.0);
    // Null until WalkIntoStep has run. Tests that build their own obstacle leave it unset and must
    // not use it.
    UBoxComponent* Step = nullptr;
    FVector BlockedAt;
};

TEST_F(StepUpTest, ClimbsAStepBelowTheStepHeightAndFindsTheFloorOnIt)
{
    const FHitResult Hit = WalkIntoStep(40.0);
    FStepDownResult Result;
    // A failed step would leave Result and the location without meaning for the checks below, so
    // the test stops here instead of going on.
    ASSERT_TRUE(StepUp(Hit, &Result));
    // On the step's top, the rest of the move made.
    EXPECT_NEAR(GetLocation().Z, 40.0 + CharacterHalfHeight, 0.2);
    EXPECT_GT(GetLocation().Y, 100.0);
    EXPECT_TRUE(Result.bComputedFloor);
    EXPECT_TRUE(Result.FloorResult.IsWalkableFloor());
    EXPECT_EQ(Result.FloorResult.HitResult.GetComponent(), Step);
    // Keeping the horizontal ground velocity, the climb is a real move.
    EXPECT_FALSE(Movement->bJustTeleported);
}

TEST_F(StepUpTest, ClimbingWithoutKeepingHorizontalVelocityIsATeleport)
{
    const FHitResult Hit = WalkIntoStep(40.0);
    // Changed after the blocked move, so the hit is the same as in the test above and the flag is
    // the one difference between a climb that counts as movement and one that counts as a
    // teleport.
    Movement->bMaintainHorizontalGroundVelocity = false;
    ASSERT_TRUE(StepUp(Hit));
    EXPECT_TRUE(Movement->bJustTeleported);
}

// Each row takes a hit that could lead to a climb and spoils one condition. The 40 high step is
// climbed in the first test, so a refusal at that height comes from the row's change. The first
// row changes nothing but the height, 50 instead of 40, which is over the limit.
TEST_F(StepUpTest, RefusalsLeaveTheCapsuleWhereItWas)
{
    enum class EChange
    {
        None,
        NoStepHeight,
        Falling,
        StepRefusesCharacters,
        ImpactZ,
    };
    struct FCase
    {
        const char* Name;
        double Height;
        EChange Change;
        // Read for EChange::ImpactZ alone; the other rows leave it at its default.
        double ImpactZ = 0.0;
    };
    const FCase Cases[] = {
        {"HigherThanTheStepHeight", 50.0, EChange::None},
        {"NoStepHeight", 40.0, EChange::NoStepHeight},
        {"WhileFalling", 40.0, EChange::Falling},
        {"ComponentRefusesCharacters", 40.0, EChange::StepRefusesCharacters},
        // The top hemisphere's centre is 144 up: a contact above it is a ceiling, not a step.
        {"ImpactAtTheTopOfTheCapsule", 40.0, EChange::ImpactZ, 145.0},
        {"ImpactBelowTheFeet", 40.0, EChange::ImpactZ, -1.0},
    };
    for (const FCase& Case : Cases)
    {
        // GoogleTest runs SetUp once per test, not once per row, so the loop calls it by hand.
        // Without it a row would inherit the changes of the row before, such as the zero step
        // height.
        SetUp();
        FHitResult Hit = WalkIntoStep(Case.Height);
        // The changes come after WalkIntoStep, so they affect the step-up and not the move that
        // produced the hit. Setting them earlier could alter or prevent the hit itself.
        switch (Case.Change)
        {
        case EChange::None: break;
        case EChange::NoStepHeight: Movement->MaxStepHeight = 0.f; break;
        case EChange::Falling: Movement->MovementMode = MOVE_Falling; break;
        case EChange::StepRefusesCharacters: Step->bCanCharacterStepUpOn = false; break;
        // The real contact is kept apart from its height, so the step could still be climbed and
        // the refusal rests on ImpactPoint.Z. With the capsule's base at Z = 2, a contact at -1
        // lies under the feet.
        case EChange::ImpactZ: Hit.ImpactPoint.Z = Case.ImpactZ; break;
        }
        EXPECT_FALSE(StepUp(Hit)) << Case.Name;
        // Compared with the blocked position to a millionth of a unit: a refused step may try
        // moves on the way, but has to undo them completely.
        ExpectNear(GetLocation(), BlockedAt, 1e-6);
    }
    // No gravity to step against.
    SetUp();
    const FHitResult Hit = WalkIntoStep(40.0);
    // A zero gravity direction gives no axis to lift the capsule along, so the call must return
    // false rather than work with a zero vector.
    EXPECT_FALSE(Movement->StepUp(FVector::ZeroVector, MoveDelta, Hit));
}

TEST_F(StepUpTest, UpASheerStepWithNowhereToStandIsRefused)
{
    const FHitResult Hit = WalkIntoStep(40.0);
    // The step itself stays climbable; the flag makes the floor search come up empty. That search
    // matters to the outcome when the caller passes a Result to fill, which is why the two calls
    // below differ.
    Movement->bFindNoFloor = true;
    FStepDownResult Result;
    EXPECT_FALSE(StepUp(Hit, &Result));
    ExpectNear(GetLocation(), BlockedAt, 1e-6);
    // Without asking for the floor there, the same step is taken.
    EXPECT_TRUE(StepUp(Hit));
}

TEST_F(StepUpTest, AnotherCharacterIsNoStep)
{
    AddFloor();
    PlaceWalkingCharacter();
    ACharacter* Other = World->SpawnActor<ACharacter>(ACharacter::StaticClass(), FVector(0.0, 100.0, StandingZ));
    // The refusal is set on the other character's capsule, the component that the sweep reports,
    // so CanStepUp can tell from the hit alone.
    Other->GetCapsuleComponent()->bCanCharacterStepUpOn = false;
    FHitResult Hit(1.f);
    Movement->SafeMoveUpdatedComponent(MoveDelta, FQuat::Identity, true, Hit);
    // Makes sure the sweep met the other capsule. Had it hit something else or nothing, CanStepUp
    // could return false for a reason that this test is not about.
    ASSERT_EQ(Hit.GetComponent(), Other->GetCapsuleComponent());
    EXPECT_FALSE(Movement->CanStepUp(Hit));
}

/** An actor that characters may not stand on. */
class ANoBaseActor : public AActor
{
public:
    explicit ANoBaseActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer) {}

    static UClass* StaticClass()
    {
        // The static slot keeps the class between calls, and ConstructUClass receives it by
        // reference. The super class is passed as AActor's function, so the new class is
        // registered under AActor and can be spawned as an actor.
        static UClass* Class = nullptr;
        static const UE::CodeGen::FClassParams Params = {
            &GetTransientPackage, "NoBaseActor", nullptr, &UE::CodeGen::ConstructObject<ANoBaseActor>,
            &AActor::StaticClass, &UObject::StaticClass, sizeof(ANoBaseActor), alignof(ANoBaseActor), CLASS_None,
            nullptr, 0, nullptr, 0};
        UE::CodeGen::ConstructUClass(Class, Params);
        return Class;
    }

    // Refuses whichever pawn asks. The box below keeps its own step-up setting, so the refusal has
    // to come from this answer of its owner.
    bool CanBeBaseForCharacter(APawn*) const override { return false; }
};

TEST_F(StepUpTest, AnActorThatIsNoBaseIsNoStep)
{
    AddFloor();
    AActor* Owner = World->SpawnActor<ANoBaseActor>(ANoBaseActor::StaticClass());
    UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
    // The same shape and place as the 40 high step of WalkIntoStep: a half extent of 20 around Z =
    // 20, with the near face at Y = 300 - 200 = 100. Height can therefore not be the reason for
    // the refusal.
    Box->SetBoxExtent(FVector(500.0, 200.0, 20.0));
    Box->SetWorldLocation(FVector(0.0, 300.0, 20.0));
    Owner->SetRootComponent(Box);
    Box->RegisterComponent();
    PlaceWalkingCharacter();
    FHitResult Hit(1.f);
    Movement->SafeMoveUpdatedComponent(MoveDelta, FQuat::Identity, true, Hit);
    ASSERT_EQ(Hit.GetComponent(), Box);
    EXPECT_FALSE(Movement->CanStepUp(Hit));
    EXPECT_FALSE(StepUp(Hit));
}

using EdgeToleranceTest = FMovementFixture;

// With a radius of 34 the limit is 34 - 0.15 = 33.85, between the 33.8 and 33.9 rows. The diagonal
// row is sqrt(800), about 28.3, from the centre and passes, which shows a true distance and not
// the sum of X and Y, 40. For a radius of 0.1 the subtraction would go below zero, so a small
// minimum applies: 0.15 is inside and 0.16 outside.
TEST_F(EdgeToleranceTest, MeasuresInsideTheRadiusLessTheRejectDistanceInWorldXY)
{
    struct FCase
    {
        FVector Impact;
        float Radius;
        bool bWithin;
    };
    const FCase Cases[] = {
        {FVector(0.0, 33.8, 0.0), 34.f, true},
        // At the rim: 33.9 is past 34 - 0.15.
        {FVector(0.0, 33.9, 0.0), 34.f, false},
        {FVector(33.9, 0.0, 0.0), 34.f, false},
        {FVector(20.0, 20.0, 0.0), 34.f, true},
        // Z plays no part, whatever the up direction.
        {FVector(0.0, 10.0, -500.0), 34.f, true},
        // A tiny capsule keeps a tolerance just over the reject distance.
        {FVector(0.0, 0.15, 0.0), 0.1f, true},
        {FVector(0.0, 0.16, 0.0), 0.1f, false},
    };
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Movement->IsWithinEdgeTolerance(FVector::ZeroVector, Case.Impact, Case.Radius), Case.bWithin)
            << Case.Impact.X << "," << Case.Impact.Y << "," << Case.Impact.Z << " radius " << Case.Radius;
    }
}

class LedgeTest : public FMovementFixture
{
protected:
    /** A character in the air over nothing, with a floor that starts 60 away from it along depth (SideX). */
    void PlaceBesideAFloor(double SideX)
    {
        // The floor is 500 wide, so its centre lies 60 + 250 = 310 out on the chosen side and its
        // near edge at 60. A side step of 100 ends above it, while the starting place at X = 0 has
        // nothing below.
        const double CenterX = SideX > 0.0 ? 60.0 + 250.0 : -60.0 - 250.0;
        AddBox(FVector(CenterX, 0.0, -50.0), FVector(250.0, 1000.0, 50.0));
        PlaceCharacter(FVector(0.0, 0.0, StandingZ), MOVE_Walking);
    }

    const FVector Down = FVector(0.0, 0.0, -1.0);
};

// With the floor at +X the first side tried succeeds. With it at -X the first side fails and the
// second is returned. The side move has the length of the move asked for, 100.
TEST_F(LedgeTest, TriesTheLeftOfTheMoveThenTheRight)
{
    struct FCase
    {
        double FloorSide;
        FVector Expected;
    };
    // A move along +Y: left is (D.Y, -D.X, 0) = +X, right is -X.
    const FCase Cases[] = {{1.0, FVector(100.0, 0.0, 0.0)}, {-1.0, FVector(-100.0, 0.0, 0.0)}};
    for (const FCase& Case : Cases)
    {
        SetUp();
        PlaceBesideAFloor(Case.FloorSide);
        EXPECT_EQ(Movement->GetLedgeMove(GetLocation(), FVector(0.0, 100.0, 0.0), Down), Case.Expected);
    }
    // With no floor on either side, and again with a zero move that has no sides, the answer is a
    // zero vector, which the caller can read as no way round.
    SetUp();
    PlaceCharacter(FVector(0.0, 0.0, StandingZ), MOVE_Walking);
    EXPECT_EQ(Movement->GetLedgeMove(GetLocation(), FVector(0.0, 100.0, 0.0), Down), FVector::ZeroVector);
    EXPECT_EQ(Movement->GetLedgeMove(GetLocation(), FVector::ZeroVector, Down), FVector::ZeroVector);
}

// The floor rows sit one unit either side of the limit: from the base at Z = 2, a top at -46 is 48
// down and within 49, while one at -48 is 50 down and out of reach.
TEST_F(LedgeTest, ASideCountsWhenClearAndAboveAWalkableFloorWithinReach)
{
    struct FCase
    {
        const char* Name;
        double FloorTopZ; // the floor under the side step
        bool bWall;       // a wall in the way of the side step
        bool bExpected;
    };
    // The capsule's base is at Z = 2; the check reaches MaxStepHeight + LedgeCheckThreshold = 49 below it.
    const FCase Cases[] = {
        {"FloorWithinReach", -46.0, false, true},
        {"FloorOutOfReach", -48.0, false, false},
        {"WallInTheWay", 0.0, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SetUp();
        // Spans Y = 140 to 260, so it lies under the end of the 200 unit side step and not under
        // the start. Subtracting 50 puts its top face at FloorTopZ.
        AddBox(FVector(0.0, 200.0, Case.FloorTopZ - 50.0), FVector(500.0, 60.0, 50.0));
        if (Case.bWall)
        {
            // Stands from Y = 80 to 100, between the start and the end. The floor of this row is
            // well within reach, so the wall alone can turn the answer to false.
            AddBox(FVector(0.0, 90.0, 100.0), FVector(500.0, 10.0, 100.0));
        }
        PlaceCharacter(FVector(0.0, 0.0, StandingZ), MOVE_Walking);
        EXPECT_EQ(Movement->CheckLedgeDirection(GetLocation(), FVector(0.0, 200.0, 0.0), Down), Case.bExpected)
            << Case.Name;
    }
}

class FallCheckTest : public FMovementFixture
{
protected:
    void SetUp() override
    {
        FMovementFixture::SetUp();
        AddFloor();
        PlaceWalkingCharacter();
        // Taken after the character is placed, as both the origin for the displaced positions and
        // the old location passed to the fall code.
        Start = GetLocation();
    }

    FVector Start;
};

// The time handed to falling is the time left plus the unused share of the sub-step. Half of the
// XY move made gives 0.01 + 0.02 * (1 - 0.5) = 0.02. Moving 150 of 100 refunds nothing rather than
// a negative amount. The last row's move is tiny in all axes, unlike the Z move, and ends with no
// time to simulate.
TEST_F(FallCheckTest, TheTimeRefundCountsOnlyTheXYDistanceMoved)
{
    struct FCase
    {
        const char* Name;
        FVector Delta;
        FVector Moved;
        float ExpectedRemaining; // < 0: no falling physics at all
    };
    // 0.01 s left after a sub-step of 0.02 s.
    const FCase Cases[] = {
        {"HalfTheMove", FVector(0.0, 100.0, 0.0), FVector(0.0, 50.0, 0.0), 0.02f},
        {"ZIsNotCounted", FVector(0.0, 100.0, 0.0), FVector(0.0, 50.0, 30.0), 0.02f},
        // A move along Z (the lateral axis under sideways gravity) counts as none: all of the step comes back.
        {"AMoveAlongZIsAllRefunded", FVector(0.0, 0.0, 100.0), FVector(0.0, 0.0, 100.0), 0.03f},
        {"MovedFurtherThanAsked", FVector(0.0, 100.0, 0.0), FVector(0.0, 150.0, 0.0), 0.01f},
        {"NoMoveLeavesNoTime", FVector(0.0, 5e-5, 0.0), FVector::ZeroVector, -1.f},
    };
    for (const FCase& Case : Cases)
    {
        SetUp();
        // Puts the character where the sub-step would have left it; StartFalling has to work out
        // the distance from this location and Start.
        Character->SetActorLocation(Start + Case.Moved);
        Movement->StartFalling(2, 0.01f, 0.02f, Case.Delta, Start);
        EXPECT_EQ(Movement->MovementMode, MOVE_Falling) << Case.Name;
        if (Case.ExpectedRemaining < 0.f)
        {
            // The mode has still changed to falling, but with no time left no physics step is
            // started.
            EXPECT_TRUE(Movement->PhysicsCalls.IsEmpty()) << Case.Name;
            continue;
        }
        ASSERT_EQ(Movement->PhysicsCalls.Num(), 1) << Case.Name;
        EXPECT_EQ(Movement->PhysicsCalls[0].Mode, MOVE_Falling);
        EXPECT_NEAR(Movement->PhysicsCalls[0].DeltaTime, Case.ExpectedRemaining, 1e-7) << Case.Name;
        // The iteration count is passed on as given, so the falling step counts against the same
        // limit as the walking step it continues.
        EXPECT_EQ(Movement->PhysicsCalls[0].Iterations, 2);
    }
}

// bMustJump overrules a character that may not walk off ledges, and crouching takes the permission
// away even where bCanWalkOffLedges is set. When no fall happens, the mode, the ledge notification
// and the physics record must all stay untouched.
TEST_F(FallCheckTest, FallsOnlyWhenItMustOrMayWalkOffLedges)
{
    struct FCase
    {
        const char* Name;
        bool bMustJump;
        bool bCanWalkOffLedges;
        bool bCrouched;
        bool bFalls;
    };
    const FCase Cases[] = {
        {"MayWalkOff", false, true, false, true},
        {"MayNot", false, false, false, false},
        {"MustJump", true, false, false, true},
        {"CrouchedMayNot", false, true, true, false},
    };
    for (const FCase& Case : Cases)
    {
        SetUp();
        Movement->bCanWalkOffLedges = Case.bCanWalkOffLedges;
        Character->bIsCrouched = Case.bCrouched;
        // A copy, so it keeps the floor from before the call whatever CheckFall does to
        // CurrentFloor.
        const FFindFloorResult OldFloor = Movement->CurrentFloor;
        const bool bHandled = Movement->CheckFall(OldFloor, FHitResult(), FVector(0.0, 10.0, 0.0), Start, 0.01f,
                                                  0.02f, 1, Case.bMustJump);
        EXPECT_EQ(bHandled, Case.bFalls) << Case.Name;
        EXPECT_EQ(Character->NumWalkedOffLedge, Case.bFalls ? 1 : 0) << Case.Name;
        EXPECT_EQ(Movement->MovementMode, Case.bFalls ? MOVE_Falling : MOVE_Walking) << Case.Name;
        EXPECT_EQ(Movement->PhysicsCalls.Num(), Case.bFalls ? 1 : 0) << Case.Name;
    }
    // The last row refused to fall, so no notification has written a time. The forced fall below
    // must then report the sub-step's 0.02, not the 0.01 that is left.
    EXPECT_FLOAT_EQ(Character->LedgeTimeDelta, 0.f);
    SetUp();
    Movement->CheckFall(Movement->CurrentFloor, FHitResult(), FVector(0.0, 10.0, 0.0), Start, 0.01f, 0.02f, 1, true);
    EXPECT_FLOAT_EQ(Character->LedgeTimeDelta, 0.02f);
    EXPECT_FALSE(Movement->ShouldCatchAir(Movement->CurrentFloor, Movement->CurrentFloor));
}

using RevertMoveTest = FMovementFixture;

// A static base, or a movable one still at the location passed in, is restored together with the
// old floor. One that has moved by even one unit is dropped, because the old floor no longer
// describes it. The character returns to Start in either case.
TEST_F(RevertMoveTest, BringsBackTheBaseOnlyWhenItCouldNotHaveMoved)
{
    struct FCase
    {
        const char* Name;
        EComponentMobility Mobility;
        bool bBaseMoves;
        bool bFail;
        bool bBaseKept;
    };
    const FCase Cases[] = {
        {"StaticBase", EComponentMobility::Static, false, false, true},
        {"DynamicBaseInPlace", EComponentMobility::Movable, false, false, true},
        {"DynamicBaseMoved", EComponentMobility::Movable, true, false, false},
        {"FailedMoveStops", EComponentMobility::Static, false, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SetUp();
        UBoxComponent* Floor = AddBox(FVector(0.0, 0.0, -50.0), FVector(500.0, 1000.0, 50.0), FQuat::Identity,
                                      Case.Mobility);
        PlaceWalkingCharacter();
        ASSERT_EQ(Movement->GetMovementBase(), Floor) << Case.Name;
        const FVector Start = GetLocation();
        // Recorded before the base may be shifted; RevertMove compares it with the base's present
        // location.
        const FVector BaseLocation = Floor->GetComponentLocation();
        const FFindFloorResult OldFloor = Movement->CurrentFloor;
        Character->SetActorLocation(Start + FVector(0.0, 50.0, 0.0));
        // Cleared so that a blocking floor afterwards can only have come from OldFloor.
        Movement->CurrentFloor.Clear();
        Movement->Velocity = FVector(0.0, 300.0, 0.0);
        Movement->Acceleration = FVector(0.0, 2048.0, 0.0);
        if (Case.bBaseMoves)
        {
            Floor->SetWorldLocation(BaseLocation + FVector(0.0, 1.0, 0.0));
        }
        // Set so that the check below proves the revert resets it.
        Movement->bJustTeleported = true;
        Movement->RevertMove(Start, Floor, BaseLocation, OldFloor, Case.bFail);
        EXPECT_EQ(GetLocation(), Start) << Case.Name;
        EXPECT_FALSE(Movement->bJustTeleported) << Case.Name;
        EXPECT_EQ(Movement->GetMovementBase(), Case.bBaseKept ? Floor : nullptr) << Case.Name;
        EXPECT_EQ(Movement->CurrentFloor.bBlockingHit, Case.bBaseKept) << Case.Name;
        EXPECT_EQ(Movement->Velocity.Y, Case.bFail ? 0.0 : 300.0) << Case.Name;
        EXPECT_EQ(Movement->Acceleration.Y, Case.bFail ? 0.0 : 2048.0) << Case.Name;
    }
}

using TwoWallWalkingTest = FMovementFixture;

// Calls the adjustment directly with made-up hits. OldHitNormal is the first wall, facing back
// against a move along +Y, and Hit is the second surface, so no geometry is needed.
TEST_F(TwoWallWalkingTest, ClimbsOnlyASurfaceThatFacesUp)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0), MOVE_Walking);
    // Time 0 means that none of the move has been used, so the kept lateral part can be compared
    // with the full 20 of InDelta.
    FHitResult Hit(0.f);
    Hit.bBlockingHit = true;
    const FVector OldHitNormal(0.0, -1.0, 0.0);
    const FVector InDelta(0.0, 20.0, 10.0);

    // A walkable slope ahead: the adjusted move keeps the lateral move and rises along the slope.
    Hit.Normal = FVector(0.0, -0.6, 0.8);
    Hit.ImpactNormal = Hit.Normal;
    FVector Delta = InDelta;
    Movement->TwoWallAdjust(Delta, Hit, OldHitNormal);
    EXPECT_EQ(Delta.Y, InDelta.Y);
    EXPECT_GT(Delta.Z, 0.0);

    // At a corner the capsule's normal faces down while the surface's own faces up (walkable): no climb.
    Hit.Normal = FVector(0.0, -0.98, -0.2).GetSafeNormal();
    Hit.ImpactNormal = FVector(0.0, -0.436, 0.9).GetSafeNormal();
    // Confirms that the surface passes as walkable although Hit.Normal points down. Otherwise the
    // missing climb could be put down to a surface that was too steep.
    ASSERT_TRUE(Movement->IsWalkable(Hit));
    // TwoWallAdjust changes Delta in place, so the second case needs the original move again.
    Delta = InDelta;
    Movement->TwoWallAdjust(Delta, Hit, OldHitNormal);
    EXPECT_EQ(Delta.Z, 0.0);
    EXPECT_LT(FMath::Abs(Delta.Y), InDelta.Y);
}
} // namespace
