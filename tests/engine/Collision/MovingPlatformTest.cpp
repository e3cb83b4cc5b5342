// Moving platforms: their path, the motion they report, and the characters they carry.

#include "WorldCollisionFixture.h"

#include <ostream>
#include <string>

using namespace CollisionTest;

namespace
{
// Sixty steps make one second of simulated time up to float rounding, so a per-second speed or
// turn rate can be read as the total after Step(60).
constexpr float FrameSeconds = 1.f / 60.f;

// Play begins in SetUp, so each test below adds its platforms and characters to a world that is
// already running.
class MovingPlatformTest : public FWorldFixture
{
protected:
    void SetUp() override
    {
        FWorldFixture::SetUp();
        World->BeginPlay();
    }

    // Ticks the world in single frames instead of one long step. The carrying tests depend on
    // this, because a character lags its base by exactly one frame.
    void Step(int32 Frames)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            World->Tick(FrameSeconds);
        }
    }
};

// One distance along the path and the place it must give. The distance may be longer than the
// path: a one-way path folds back at its end, while a loop wraps round to its start.
struct FPathCase
{
    std::string Name;
    bool bLoop = false;
    double Distance = 0.0;
    FVector Expected;
};

// GoogleTest prints a failing parameter through this operator, so a failure shows the case's name
// instead of the struct's raw bytes.
std::ostream& operator<<(std::ostream& Stream, const FPathCase& Case)
{
    return Stream << Case.Name;
}

class PlatformPathTest : public MovingPlatformTest, public ::testing::WithParamInterface<FPathCase>
{
};

// The path (0, 0, 0) -> (0, 300, 0) -> (0, 300, 400): 700 one way; a loop closes it with 500 more.
TEST_P(PlatformPathTest, PlacesThePlatformAlongItsPath)
{
    const FPathCase& Case = GetParam();
    // The legs of 300 and 400 meet at a right angle, so the leg that closes a loop is their
    // hypotenuse, 500.
    AMovingPlatform* Platform = AddPlatform({FVector(0.0, 0.0, 0.0), FVector(0.0, 300.0, 0.0), FVector(0.0, 300.0, 400.0)},
                                            FVector(50.0, 50.0, 10.0), 100.f);
    // The flag is set after the platform has been added, so the length and location read below
    // must reflect its current value.
    Platform->bLoop = Case.bLoop;
    EXPECT_DOUBLE_EQ(Platform->GetPathLength(), Case.bLoop ? 1200.0 : 700.0);
    ExpectNear(Platform->GetPathLocation(Case.Distance), Case.Expected, 1e-9);
}

// One way, a round trip is 1400 long: distance 800 is 100 past the end, which leaves Z = 300, and
// 1300 is 100 short of the start, which gives Y = 100. In a loop, 950 is 250 into the closing leg,
// halfway from (0, 300, 400) to the origin, and 1600 wraps to 400, which is 100 up the second leg.
INSTANTIATE_TEST_SUITE_P(
    Paths, PlatformPathTest,
    ::testing::Values(FPathCase{"Start", false, 0.0, FVector(0.0, 0.0, 0.0)},
                      FPathCase{"FirstLeg", false, 150.0, FVector(0.0, 150.0, 0.0)},
                      FPathCase{"Corner", false, 300.0, FVector(0.0, 300.0, 0.0)},
                      FPathCase{"SecondLeg", false, 400.0, FVector(0.0, 300.0, 100.0)},
                      FPathCase{"End", false, 700.0, FVector(0.0, 300.0, 400.0)},
                      FPathCase{"ComingBack", false, 800.0, FVector(0.0, 300.0, 300.0)},
                      FPathCase{"BackOnTheFirstLeg", false, 1300.0, FVector(0.0, 100.0, 0.0)},
                      FPathCase{"SecondRoundTrip", false, 1400.0 + 150.0, FVector(0.0, 150.0, 0.0)},
                      FPathCase{"LoopClosingLeg", true, 950.0, FVector(0.0, 150.0, 200.0)},
                      FPathCase{"LoopSecondRound", true, 1200.0 + 400.0, FVector(0.0, 300.0, 100.0)}),
    [](const ::testing::TestParamInfo<FPathCase>& Info) { return Info.param.Name; });

TEST_F(MovingPlatformTest, TicksAlongItsPathReportingItsVelocity)
{
    AMovingPlatform* Platform = AddPlatform({FVector(0.0, 0.0, 0.0), FVector(0.0, 100.0, 0.0)}, FVector(50.0, 50.0, 10.0), 120.f);
    Step(60); // 120 along a 100 long path: back 20 from its end
    ExpectNear(Platform->GetActorLocation(), FVector(0.0, 80.0, 0.0), 1e-3);
    // The platform is on its way back, so the reported velocity has the full speed of 120 with its
    // sign turned.
    ExpectNear(Platform->GetBox()->GetComponentVelocity(), FVector(0.0, -120.0, 0.0), 1e-2);

    FHitResult Hit; // its collision came along
    // The box reaches 50 either side of its centre, so at Y = 80 it covers 30 to 130. The trace at
    // 120 would have missed it at the start, and the one at -40 would have hit it then.
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 120.0, 50.0), FVector(0.0, 120.0, 0.0), ECC_Visibility));
    EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0.0, -40.0, 50.0), FVector(0.0, -40.0, 0.0), ECC_Visibility));
}

TEST_F(MovingPlatformTest, TurnsAboutDepthReportingItsAngularVelocity)
{
    // A single point gives a path of no length and the speed is 0, so turning is the only motion
    // and the location must stay put.
    AMovingPlatform* Platform = AddPlatform({FVector(0.0, 0.0, 0.0)}, FVector(50.0, 100.0, 10.0), 0.f);
    // Degrees per second: one second of it makes the quarter turn expected below, while the
    // angular velocity is reported in radians, pi / 2.
    Platform->TurnRate = 90.f;
    Step(60);
    EXPECT_TRUE(Platform->GetActorQuat().Equals(TurnAboutX(90.0), 1e-5));
    ExpectNear(Platform->GetBox()->GetPhysicsAngularVelocityInRadians(), FVector(std::numbers::pi / 2.0, 0.0, 0.0), 1e-6);
    ExpectNear(Platform->GetActorLocation(), FVector::ZeroVector, 1e-12);

    FHitResult Hit; // standing on end now: 100 up, 10 across
    // The 100 half-length that lay along Y now points up, so the trace down from 150 stops at Z =
    // 100. On the unturned box it would stop at 10.
    EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0.0, 0.0, 150.0), FVector(0.0, 0.0, 0.0), ECC_Visibility));
    EXPECT_NEAR(Hit.ImpactPoint.Z, 100.0, 1e-3);
}

TEST_F(MovingPlatformTest, CarriesTheCharacterOnItsBase)
{
    // The character sinks 0.5 into the platform's top (Z = 10): only skipping its base lets it follow.
    AMovingPlatform* Platform = AddPlatform({FVector(0.0, 0.0, 0.0), FVector(0.0, 1000.0, 0.0)},
                                            FVector(50.0, 100.0, 10.0), 150.f);
    ACharacter* Character = AddCharacter(FVector(0.0, 20.0, 10.0 + 88.0 - 0.5));
    Character->SetBase(Platform->GetBox());
    // Records where the base stands now, so that the first carried move is measured from here.
    Character->GetCharacterMovement()->SaveBaseLocation();
    const FVector Offset = Character->GetActorLocation() - Platform->GetActorLocation();

    // Half a second at 150 takes the platform 75 along Y, which is 2.5 a frame.
    Step(30);
    // Pawns tick before other actors: the character follows the base's move of the frame before.
    const FVector PlatformBeforeLastFrame = Platform->GetActorLocation() - Platform->GetBox()->GetComponentVelocity() * FrameSeconds;
    // With the platform at Y = 75, the character is still placed for 72.5. Its offset of 20 across
    // puts it at Y = 92.5.
    ExpectNear(Character->GetActorLocation(), PlatformBeforeLastFrame + Offset, 1e-6);
    // Whatever flags the carried move needs must be cleared again afterwards, or they would affect
    // the character's later moves.
    EXPECT_EQ(Character->GetCharacterMovement()->MoveComponentFlags, MOVECOMP_NoFlags);
}

TEST_F(MovingPlatformTest, TurningBaseCarriesTheCharacterRound)
{
    // The character stands 100 from the turning centre, so it has to be moved along an arc
    // although the platform's location doesn't change.
    AMovingPlatform* Platform = AddPlatform({FVector(0.0, 0.0, 0.0)}, FVector(50.0, 200.0, 10.0), 0.f);
    Platform->TurnRate = 30.f;
    ACharacter* Character = AddCharacter(FVector(0.0, 100.0, 10.0 + 88.0));
    Character->SetBase(Platform->GetBox());
    Character->GetCharacterMovement()->SaveBaseLocation();

    // The extra frame makes up for the lag: the platform has turned 30.5 degrees by the end, the
    // character 30.
    Step(61); // the character has followed 60 frames of turning: 30 degrees
    // Its feet (88 below its centre) keep their place on the platform, turned with it; it stays upright.
    const FVector Feet = TurnAboutX(30.0).RotateVector(FVector(0.0, 100.0, 10.0));
    // The feet go from (0, 100, 10) to about (0, 81.6, 58.7). Adding the 88 straight up, not along
    // the turned normal, is what checks that the character stays upright.
    ExpectNear(Character->GetActorLocation(), Feet + FVector(0.0, 0.0, 88.0), 1e-3);
}

// Which parts of the base's motion may be passed on, and the velocity that must result. The
// defaults let everything through from a movable base.
struct FImpartCase
{
    std::string Name;
    bool bX = true;
    bool bY = true;
    bool bZ = true;
    bool bAngular = true;
    EComponentMobility Mobility = EComponentMobility::Movable;
    FVector Expected;
};

std::ostream& operator<<(std::ostream& Stream, const FImpartCase& Case)
{
    return Stream << Case.Name;
}

class ImpartedVelocityTest : public MovingPlatformTest, public ::testing::WithParamInterface<FImpartCase>
{
};

// The base moves at (20, 100, 50) and turns at 0.5 rad/s about X. The character's feet stand 30 across and 10
// up from the base's centre, so the turn adds 0.5 x (0, 30, 10) = (0, -5, 15).
TEST_P(ImpartedVelocityTest, FollowsTheMasksAndTheTurn)
{
    const FImpartCase& Case = GetParam();
    UBoxComponent* Base = AddBox(FVector(0.0, 0.0, 0.0), FVector(50.0, 100.0, 10.0), FQuat::Identity, Case.Mobility);
    // The velocities are written straight into the component and the world isn't stepped, so the
    // result depends on these numbers and not on a platform's path.
    Base->ComponentVelocity = FVector(20.0, 100.0, 50.0);
    Base->SetPhysicsAngularVelocityInRadians(FVector(0.5, 0.0, 0.0));
    // The centre is 88 above the feet. Taking the turn at the centre would use a height of 98
    // instead of 10 and give -49 along Y instead of -5.
    ACharacter* Character = AddCharacter(FVector(0.0, 30.0, 10.0 + 88.0));
    Character->SetBase(Base);
    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    Movement->bImpartBaseVelocityX = Case.bX;
    Movement->bImpartBaseVelocityY = Case.bY;
    Movement->bImpartBaseVelocityZ = Case.bZ;
    Movement->bImpartBaseAngularVelocity = Case.bAngular;
    ExpectNear(Movement->GetImpartedMovementBaseVelocity(), Case.Expected, 1e-9);
}

// With everything on, Y is 100 - 5 = 95 and Z is 50 + 15 = 65. The axis masks apply after the turn
// is added: without Y the result is 0, not -5, and without Z it is 0, not 15. A static base
// imparts nothing, even with velocities set on it.
INSTANTIATE_TEST_SUITE_P(Masks, ImpartedVelocityTest,
                         ::testing::Values(FImpartCase{"All", true, true, true, true, EComponentMobility::Movable,
                                                       FVector(20.0, 95.0, 65.0)},
                                           FImpartCase{"NoX", false, true, true, true, EComponentMobility::Movable,
                                                       FVector(0.0, 95.0, 65.0)},
                                           FImpartCase{"NoY", true, false, true, true, EComponentMobility::Movable,
                                                       FVector(20.0, 0.0, 65.0)},
                                           FImpartCase{"NoZ", true, true, false, true, EComponentMobility::Movable,
                                                       FVector(20.0, 95.0, 0.0)},
                                           FImpartCase{"NoTurn", true, true, true, false, EComponentMobility::Movable,
                                                       FVector(20.0, 100.0, 50.0)},
                                           FImpartCase{"StaticBase", true, true, true, true, EComponentMobility::Static,
                                                       FVector(0.0, 0.0, 0.0)}),
                         [](const ::testing::TestParamInfo<FImpartCase>& Info) { return Info.param.Name; });
} // namespace
