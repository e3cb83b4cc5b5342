#include "CharacterFixture.h"

#include "GameFramework/MovingPlatform.h"

#include <cmath>

using namespace CharacterTest;

namespace
{
constexpr double HalfHeight = 96.0;
constexpr double Radius = 42.0;
constexpr double Standing = HalfHeight + 2.15; // the capsule's centre above its floor at rest
constexpr double WalkSpeed = 500.0;
} // namespace

/** The character's game played frame by frame at 60 Hz, with input through the character's mapping context. */
class FMovementWorld : public FCharacterGame
{
protected:
    UWorld* World() const { return Harness->GetWorld(); }
    float FloorDistance() const { return Movement()->CurrentFloor.GetDistanceToFloor(); }
    double Speed() const { return Movement()->Velocity.Size(); }
    /** Runs frames while a key is held; the key is released afterwards. */
    void Hold(const FKey& Key, int32 Frames)
    {
        Harness->PressKey(0, Key);
        Harness->Step(Frames);
        Harness->ReleaseKey(0, Key);
    }
};

TEST_F(FMovementWorld, AtRestOnAFlatFloorNothingDriftsOrFlickers)
{
    const FVector Start = Location();
    ASSERT_NEAR(Start.Z, Standing, 1e-3);
    for (int32 Frame = 0; Frame < 600; ++Frame)
    {
        Harness->Step();
        ASSERT_EQ(Movement()->MovementMode, MOVE_Walking) << "frame " << Frame;
        ASSERT_GE(FloorDistance(), 1.9f) << "frame " << Frame;
        ASSERT_LE(FloorDistance(), 2.4f) << "frame " << Frame;
        ASSERT_EQ(Location(), Start) << "frame " << Frame;
        ASSERT_EQ(Movement()->Velocity, FVector::ZeroVector) << "frame " << Frame;
    }
}

TEST_F(FMovementWorld, WalkingReachesTheWalkSpeedAndBrakesToAStop)
{
    Harness->PressKey(0, EKeys::D);
    double Fastest = 0.0;
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        Harness->Step();
        Fastest = FMath::Max(Fastest, Speed());
        ASSERT_EQ(Movement()->MovementMode, MOVE_Walking);
    }
    EXPECT_NEAR(Movement()->Velocity.Y, WalkSpeed, 1e-3);
    EXPECT_LE(Fastest, WalkSpeed + 1e-3);
    EXPECT_NEAR(Location().Z, Standing, 1e-3) << "on the floor all the way";
    EXPECT_EQ(Location().X, 0.0);
    EXPECT_NEAR(Character()->GetActorRotation().Yaw, 90.0, 1e-3) << "turned to face its way";
    EXPECT_NEAR(Character()->GetActorRotation().Roll, 0.0, 1e-3);

    Harness->ReleaseKey(0, EKeys::D);
    Harness->Step(30);
    EXPECT_EQ(Movement()->Velocity, FVector::ZeroVector);
    const FVector Stopped = Location();
    Harness->Step(10);
    EXPECT_EQ(Location(), Stopped);
}

TEST_F(FMovementWorld, AJumpRisesToItsApexAndLandsBackInWalking)
{
    const double Apex = Standing + 700.0 * 700.0 / (2.0 * 980.0); // 250 above the standing height
    Character()->Jump();
    double Highest = Location().Z;
    int32 Frames = 0;
    do
    {
        Harness->Step();
        Highest = FMath::Max(Highest, Location().Z);
        ++Frames;
    } while (Movement()->MovementMode == MOVE_Falling && Frames < 200);
    // The apex falls inside a frame: the highest frame-end sample lies just below it.
    EXPECT_LE(Highest, Apex + 1e-6);
    EXPECT_GE(Highest, Apex - 0.05);
    EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
    EXPECT_NEAR(Frames, 2 * 700.0 / 980.0 * 60.0, 1.0) << "up and down again";
    EXPECT_NEAR(Location().Z, Standing, 1e-3);
    EXPECT_EQ(Movement()->Velocity, FVector::ZeroVector);
}

TEST_F(FMovementWorld, AStepOf40IsClimbedAndOneOf50BlocksButNoStepIsClimbedOnACeiling)
{
    // Under up -Z the character walks on a ceiling (its face at Z = 700). The engine's step-up refuses a step
    // whose contact lies higher in world Z than the capsule's lower hemisphere would reach: on a ceiling every
    // step's contact does, so even a step of 40 blocks there.
    constexpr double Ceiling = 700.0;
    AddBox(World(), FVector(0.0, 0.0, Ceiling + 50.0), FVector(500.0, 2000.0, 50.0));
    struct FCase
    {
        FVector Up;
        double Height;
        bool bClimbed;
    };
    const FCase Cases[] = {
        {{0, 0, 1}, 40.0, true}, {{0, 0, 1}, 50.0, false}, {{0, 0, -1}, 40.0, false}, {{0, 0, -1}, 50.0, false}};
    constexpr double StepFront = 300.0;
    for (const FCase& Case : Cases)
    {
        const double Surface = Case.Up.Z > 0.0 ? 0.0 : Ceiling;
        UBoxComponent* Step = AddBox(World(), FVector(0.0, StepFront + 800.0, Surface + Case.Up.Z * Case.Height / 2.0),
                                     FVector(500.0, 800.0, Case.Height / 2.0));
        PlaceWalking(FVector(0.0, 0.0, Surface + Case.Up.Z * Standing), Case.Up);
        Hold(EKeys::D, 120);
        Harness->Step(30);
        EXPECT_EQ(Movement()->MovementMode, MOVE_Walking) << Case.Height;
        const double Risen = Case.Up.Z * (Location().Z - Surface) - Standing;
        if (Case.bClimbed)
        {
            EXPECT_NEAR(Risen, Case.Height, 1e-3) << Case.Up.Z;
            EXPECT_GT(Location().Y, StepFront + 500.0);
        }
        else
        {
            EXPECT_NEAR(Risen, 0.0, 1e-3) << Case.Up.Z;
            EXPECT_NEAR(Location().Y, StepFront - Radius, 1.0) << "stopped against the step";
        }
        Step->GetOwner()->Destroy();
    }
}

TEST_F(FMovementWorld, WalkingOffALedgeFallsUnlessTheCharacterMayNotWalkOffLedges)
{
    // The floor and a ceiling (its face at Z = 700) both end at Y = 2000, with open space beyond.
    constexpr double Ceiling = 700.0;
    AddBox(World(), FVector(0.0, 0.0, Ceiling + 50.0), FVector(500.0, 2000.0, 50.0));
    struct FCase
    {
        FVector Up;
        bool bCanWalkOffLedges;
    };
    const FCase Cases[] = {{{0, 0, 1}, true}, {{0, 0, 1}, false}, {{0, 0, -1}, true}, {{0, 0, -1}, false}};
    for (const FCase& Case : Cases)
    {
        const double Surface = Case.Up.Z > 0.0 ? 0.0 : Ceiling;
        PlaceWalking(FVector(0.0, 1700.0, Surface + Case.Up.Z * Standing), Case.Up);
        Movement()->bCanWalkOffLedges = Case.bCanWalkOffLedges;
        Hold(EKeys::D, 90);
        const double AboveSurface = Case.Up.Z * (Location().Z - Surface);
        if (Case.bCanWalkOffLedges)
        {
            EXPECT_EQ(Movement()->MovementMode, MOVE_Falling) << Case.Up.Z;
            EXPECT_LT(AboveSurface, Standing - 100.0) << "fallen away from the surface";
        }
        else
        {
            Harness->Step(30);
            EXPECT_EQ(Movement()->MovementMode, MOVE_Walking) << Case.Up.Z;
            // It stops with the rim of its capsule on the edge, as far out as the edge tolerance lets a floor
            // contact be, sunk by the curve of the rim.
            EXPECT_LT(Location().Y, 2000.0 + Radius - 0.15);
            EXPECT_GT(Location().Y, 2000.0 + Radius - 2.0);
            EXPECT_GE(FloorDistance(), 1.9f);
            EXPECT_LE(FloorDistance(), 2.4f);
            EXPECT_LT(AboveSurface, Standing - 20.0);
            // A sidestep at a ledge lies along the depth axis here, which the floor move never follows.
            EXPECT_EQ(Location().X, 0.0);
        }
    }
}

TEST_F(FMovementWorld, SlopesAreWalkedUpUntilTheyRiseMoreThanAStepInASubstep)
{
    // The engine's walkable angle plays no part: any surface that leans toward up can be stood on, and the
    // character climbs it by stepping up as it walks, at its lateral speed. A slope that rises more in one
    // sub-step's walk than the step height blocks.
    struct FCase
    {
        double Degrees;
        bool bWalkedUp;
    };
    const FCase Cases[] = {{30.0, true}, {50.0, true}, {85.0, false}};
    constexpr double Foot = 300.0; // where the slope meets the floor
    for (const FCase& Case : Cases)
    {
        const double Sin = std::sin(FMath::DegreesToRadians(Case.Degrees));
        const double Cos = std::cos(FMath::DegreesToRadians(Case.Degrees));
        constexpr double HalfLength = 1000.0, HalfThickness = 20.0;
        UBoxComponent* Slope = AddTurnedBox(
            World(), FVector(0.0, Foot + HalfLength * Cos + HalfThickness * Sin, HalfLength * Sin - HalfThickness * Cos),
            FVector(500.0, HalfLength, HalfThickness), Case.Degrees);
        PlaceWalking(FVector(0.0, 0.0, Standing), FVector(0.0, 0.0, 1.0));
        Hold(EKeys::D, 90);
        EXPECT_EQ(Movement()->MovementMode, MOVE_Walking) << Case.Degrees;
        if (Case.bWalkedUp)
        {
            // On the slope, its rim resting on it: the gap under the rim along world Z is the floor distance.
            const double SurfaceZ = (Location().Y - Foot) * Sin / Cos;
            const double Gap = Location().Z - SurfaceZ - (HalfHeight - Radius) - Radius / Cos;
            EXPECT_GE(Gap, 1.9) << Case.Degrees;
            EXPECT_LE(Gap, 2.4) << Case.Degrees;
            EXPECT_GT(Location().Y, Foot + 300.0) << "at its lateral walking speed";
            EXPECT_TRUE(Movement()->Velocity.Equals(FVector(0.0, WalkSpeed, 0.0), 1e-3)) << Movement()->Velocity.Y;
        }
        else
        {
            EXPECT_LT(Location().Y, Foot);
            EXPECT_LT(Location().Z, Standing + 2.0 * Movement()->MaxStepHeight);
        }
        Slope->GetOwner()->Destroy();
    }
}

TEST_F(FMovementWorld, AfterAGravityChangeTheCharacterFallsLandsAndWalksOnTheNewSurface)
{
    // A ceiling (face at Z = 700) and two walls (faces at Y = -600 and Y = 600).
    AddBox(World(), FVector(0.0, 0.0, 750.0), FVector(500.0, 1500.0, 50.0));
    AddBox(World(), FVector(0.0, -650.0, 1000.0), FVector(500.0, 50.0, 1000.0));
    AddBox(World(), FVector(0.0, 650.0, 1000.0), FVector(500.0, 50.0, 1000.0));
    struct FCase
    {
        FKey GravityKey;
        FVector Up;
        double Surface; // the face's coordinate on the up axis
        FKey WalkKey;
        FVector WalkDirection;
        double Roll;
    };
    const FCase Cases[] = {
        {EKeys::Up, {0, 0, -1}, 700.0, EKeys::D, {0, 1, 0}, 180.0},
        {EKeys::Right, {0, -1, 0}, 600.0, EKeys::W, {0, 0, 1}, 270.0},
        {EKeys::Left, {0, 1, 0}, -600.0, EKeys::W, {0, 0, 1}, 90.0},
    };
    for (const FCase& Case : Cases)
    {
        PlaceWalking(FVector(0.0, 0.0, Standing), FVector(0.0, 0.0, 1.0));
        Hold(Case.GravityKey, 1);
        ASSERT_EQ(Movement()->GetCharacterUpDirection(), Case.Up);
        EXPECT_EQ(Movement()->MovementMode, MOVE_Falling);
        int32 Frames = 0;
        while (Movement()->MovementMode == MOVE_Falling && Frames++ < 120)
        {
            Harness->Step();
        }
        ASSERT_EQ(Movement()->MovementMode, MOVE_Walking) << "landed on the surface";
        const FZVPlayPlaneFrame Frame(Case.Up);
        EXPECT_EQ(Frame.UpComponent(Movement()->Velocity), 0.0) << "walking keeps no speed along the up axis";
        const double Gap = Frame.GetUpSign() * (Frame.UpComponent(Location()) - Case.Surface) - HalfHeight;
        EXPECT_GE(Gap, 1.9) << "standing on the surface";
        EXPECT_LE(Gap, 2.4);
        EXPECT_TRUE(Character()->GetActorQuat().GetUpVector().Equals(Case.Up, 1e-6)) << "rolled onto the surface";
        EXPECT_NEAR(FRotator::NormalizeAxis(Character()->GetActorRotation().Roll - Case.Roll), 0.0, 1e-3);

        const FVector Landed = Location();
        Hold(Case.WalkKey, 60);
        const FVector Walked = Location() - Landed;
        EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
        EXPECT_GT(FVector::DotProduct(Walked, Case.WalkDirection), 300.0) << "walks along the surface";
        EXPECT_NEAR(Frame.UpComponent(Walked), 0.0, 0.5) << "and stays on it";
        EXPECT_TRUE(Movement()->Velocity.Equals(Case.WalkDirection * WalkSpeed, 1e-3));
        EXPECT_TRUE(Character()->GetActorQuat().GetUpVector().Equals(Case.Up, 1e-6)) << "still rolled while walking";
    }
}

TEST_F(FMovementWorld, AMovingPlatformCarriesItsRiderWhoKeepsItsVelocityWhenLeavingIt)
{
    // Up and along +Y at (0, 120, 60) world units per second; the rider leaves by a jump or a gravity change.
    const FVector PlatformVelocity(0.0, 120.0, 60.0);
    struct FCase
    {
        bool bJump;
        double VelocityZ; // after the frame in which it leaves
    };
    const FCase Cases[] = {
        {true, 700.0 + PlatformVelocity.Z - 980.0 / 60.0}, // the jump's world +Z speed, then gravity
        {false, PlatformVelocity.Z + 980.0 / 60.0},        // gravity toward +Z now
    };
    double StartY = 0.0;
    for (const FCase& Case : Cases)
    {
        const FVector Start(0.0, StartY += 600.0, 300.0);
        AMovingPlatform* Platform = World()->SpawnActor<AMovingPlatform>(AMovingPlatform::StaticClass(), Start);
        Platform->GetBox()->SetBoxExtent(FVector(500.0, 250.0, 25.0));
        Platform->PathPoints = {Start, Start + PlatformVelocity * 10.0};
        Platform->Speed = static_cast<float>(PlatformVelocity.Size());
        PlaceWalking(Start + FVector(0.0, 0.0, 25.0 + Standing), FVector(0.0, 0.0, 1.0));
        ASSERT_EQ(Character()->GetMovementBase(), Platform->GetBox());

        const FVector RiderBefore = Location();
        const FVector PlatformBefore = Platform->GetActorLocation();
        Harness->Step(60);
        EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
        const FVector Carried = Location() - RiderBefore;
        const FVector Travelled = Platform->GetActorLocation() - PlatformBefore;
        // The rider follows its base at the start of its own update, so it trails by at most a frame's travel.
        EXPECT_NEAR(FVector::Dist(Carried, Travelled), 0.0, PlatformVelocity.Size() / 60.0 + 1e-3);
        EXPECT_NEAR(Carried.X, 0.0, 1e-9);

        if (Case.bJump)
        {
            Character()->Jump();
            Harness->Step();
        }
        else
        {
            Hold(EKeys::Up, 1);
        }
        EXPECT_EQ(Movement()->MovementMode, MOVE_Falling);
        EXPECT_EQ(Character()->GetMovementBase(), nullptr);
        EXPECT_NEAR(Movement()->Velocity.Y, PlatformVelocity.Y, 1e-3) << "the platform's velocity goes along";
        EXPECT_NEAR(Movement()->Velocity.Z, Case.VelocityZ, 1e-2);
        Harness->Step(10);
        EXPECT_NEAR(Movement()->Velocity.Y, PlatformVelocity.Y, 1e-3) << "and nothing brakes it in the air";
        Platform->Destroy();
        Movement()->CharacterUpDirection = FVector(0.0, 0.0, 1.0);
    }
}

TEST_F(FMovementWorld, MoveInputAlongTheUpAxisMovesAWalkingCharacterNotAtAll)
{
    const FVector Start = Location();
    Hold(EKeys::W, 60); // move value (0, 1): world +Z, the up axis
    EXPECT_EQ(Location(), Start);
    EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
    EXPECT_EQ(Movement()->Velocity, FVector::ZeroVector);
}

TEST_F(FMovementWorld, TheTimeGivenBackWhenWalkingOffALedgeCountsOnlyTheWorldXYPartOfTheMove)
{
    // The floor ends at Y = 2000; a wall facing +Y (its face at Y = -500) ends at Z = 1100.
    AddBox(World(), FVector(0.0, -550.0, 600.0), FVector(500.0, 50.0, 500.0));
    struct FCase
    {
        FVector Up;
        FVector Start;
        FKey WalkKey;
        FVector WalkDirection;
        double StepsInTheFrame; // walking steps of the frame in which the character walks off
    };
    const FCase Cases[] = {
        // The whole walking step counts as moved: no time comes back, and the frame moves one step.
        {{0, 0, 1}, {0.0, 1000.0, Standing}, EKeys::D, {0, 1, 0}, 1.0},
        // The step along world Z counts as no move at all: the whole step's time comes back to the fall.
        {{0, 1, 0}, {0.0, -500.0 + Standing, 200.0}, EKeys::W, {0, 0, 1}, 2.0},
    };
    for (const FCase& Case : Cases)
    {
        PlaceWalking(Case.Start, Case.Up);
        Harness->PressKey(0, Case.WalkKey);
        Harness->Step(60); // up to the walking speed
        FVector Before = Location();
        int32 Frames = 0;
        while (Movement()->MovementMode == MOVE_Walking && Frames++ < 200)
        {
            Before = Location();
            Harness->Step();
        }
        Harness->ReleaseKey(0, Case.WalkKey);
        ASSERT_EQ(Movement()->MovementMode, MOVE_Falling) << Case.Up.Y;
        const double Moved = FVector::DotProduct(Location() - Before, Case.WalkDirection);
        EXPECT_NEAR(Moved, Case.StepsInTheFrame * WalkSpeed / 60.0, 0.05) << Case.Up.Y;
    }
}

TEST_F(FMovementWorld, StepsWithoutKeepingHorizontalGroundVelocityAndUnderSidewaysGravity)
{
    // A wall facing +Y (its face at Y = -500) to walk on under up +Y, and steps out of it or up from the floor.
    AddBox(World(), FVector(0.0, -550.0, 1000.0), FVector(500.0, 50.0, 1000.0));
    struct FCase
    {
        FVector Up;
        double Height;
        bool bClimbed;
    };
    // Under up +Y the engine's step-up, judged on world Z, refuses the step; the capsule's rim still rounds a
    // low one as it walks, but not one of 40.
    const FCase Cases[] = {{{0, 0, 1}, 40.0, true}, {{0, 1, 0}, 20.0, true}, {{0, 1, 0}, 40.0, false}};
    constexpr double StepFront = 1300.0; // along the lateral axis
    for (const FCase& Case : Cases)
    {
        const FZVPlayPlaneFrame Frame(Case.Up);
        const double Surface = Case.Up.Z > 0.0 ? 0.0 : -500.0;
        const FVector Lateral = Frame.GetMovementAxis();
        FVector StepCenter = Lateral * (StepFront + 500.0);
        Frame.SetUpComponent(StepCenter, Surface + Case.Height / 2.0);
        FVector StepHalf = FVector(500.0, 500.0, 500.0);
        Frame.SetUpComponent(StepHalf, Case.Height / 2.0);
        UBoxComponent* Step = AddBox(World(), StepCenter, StepHalf);
        FVector Start = Lateral * (StepFront - 500.0);
        Frame.SetUpComponent(Start, Surface + Standing);
        PlaceWalking(Start, Case.Up);
        Movement()->bMaintainHorizontalGroundVelocity = false;
        const FKey Walk = Case.Up.Z > 0.0 ? EKeys::D : EKeys::W;
        Harness->PressKey(0, Walk);
        for (int32 Frame60 = 0; Frame60 < 150; ++Frame60)
        {
            Harness->Step();
            // The velocity that a step-up leaves has nothing along the up axis, so turning it onto the lateral
            // axis at its speed never makes the character faster than it walks.
            ASSERT_EQ(Frame.UpComponent(Movement()->Velocity), 0.0) << "frame " << Frame60;
            ASSERT_LE(Speed(), WalkSpeed + 1e-3) << "frame " << Frame60;
        }
        Harness->ReleaseKey(0, Walk);
        EXPECT_EQ(Movement()->MovementMode, MOVE_Walking);
        const double Risen = Frame.UpComponent(Location()) - Surface - Standing;
        EXPECT_NEAR(Risen, Case.bClimbed ? Case.Height : 0.0, 0.25) << Case.Up.Y << " " << Case.Height; // within the band
        EXPECT_EQ(FVector::DotProduct(Location(), Lateral) > StepFront, Case.bClimbed);
        Step->GetOwner()->Destroy();
    }
}
