#include "CharacterFixture.h"

#include "CollisionQueryParams.h"
#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"

#include <cmath>
#include <random>

using namespace CharacterTest;

namespace
{
/** The first seed of the runs; run i uses BaseSeed + i, printed with any failure. */
constexpr uint32 BaseSeed = 20261219;
constexpr int32 NumRuns = 200;
constexpr int32 FramesPerRun = 120;
/** How deep a capsule may end a frame inside what blocks it: the distance that moves keep off surfaces. */
constexpr double PenetrationTolerance = 0.1;
/** No move of the game gets near this, world units per second: terminal velocity on two axes at once (after a
 *  gravity change), a jump and a walk on top. */
constexpr double SpeedBound = 4000.0 * 1.5 + 700.0 + 500.0;

const FVector UpDirections[] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
/** Made on first use: the engine's keys are statics of another file, so a copy made while this file starts up
 *  can read them before they exist and hold keys of no name, which press nothing. */
const FKey& MoveKey(int32 Index)
{
    static const FKey Keys[] = {EKeys::D, EKeys::A, EKeys::W, EKeys::S};
    return Keys[Index];
}
const FKey& GravityKey(int32 Index)
{
    static const FKey Keys[] = {EKeys::Up, EKeys::Down, EKeys::Left, EKeys::Right};
    return Keys[Index];
}
constexpr int32 NumMoveKeys = 4;

bool IsFinite(const FVector& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}
} // namespace

/** Random stages of turned boxes around the character, inside a closed room so that nothing falls for ever. */
class FMovementInvariants : public FCharacterGame
{
protected:
    static constexpr double RoomHalfWidth = 1500.0;
    static constexpr double RoomHeight = 2000.0;

    void SetUp() override
    {
        FCharacterGame::SetUp();
        // Walls and a ceiling close the room over the fixture's floor.
        AddBox(World(), FVector(0.0, -RoomHalfWidth - 50.0, RoomHeight / 2.0), FVector(500.0, 50.0, RoomHeight / 2.0));
        AddBox(World(), FVector(0.0, RoomHalfWidth + 50.0, RoomHeight / 2.0), FVector(500.0, 50.0, RoomHeight / 2.0));
        AddBox(World(), FVector(0.0, 0.0, RoomHeight + 50.0), FVector(500.0, RoomHalfWidth + 100.0, 50.0));
    }

    UWorld* World() const { return Harness->GetWorld(); }

    /** A few boxes of assorted sizes and turns in the room. */
    void BuildStage(std::mt19937& Random)
    {
        std::uniform_real_distribution<double> Y(-RoomHalfWidth, RoomHalfWidth), Z(100.0, RoomHeight - 100.0);
        std::uniform_real_distribution<double> Half(10.0, 200.0), Angle(-60.0, 60.0);
        std::uniform_int_distribution<int32> Count(3, 8);
        for (int32 Index = Count(Random); Index > 0; --Index)
        {
            // Drawn one by one: the order in which a call's arguments are worked out differs between compilers.
            const double Turn = Angle(Random);
            const double HalfZ = Half(Random);
            const double HalfY = Half(Random);
            const double CenterZ = Z(Random);
            const double CenterY = Y(Random);
            Stage.Add(AddTurnedBox(World(), FVector(0.0, CenterY, CenterZ), FVector(500.0, HalfY, HalfZ), Turn)->GetOwner());
        }
    }
    void ClearStage()
    {
        for (AActor* Actor : Stage)
        {
            Actor->Destroy();
        }
        Stage.Empty();
        for (int32 Index = 0; Index < NumMoveKeys; ++Index)
        {
            Harness->ReleaseKey(0, MoveKey(Index));
        }
    }

    /** A free place in the room for the character, falling with up direction Up. */
    bool PlaceFalling(std::mt19937& Random, const FVector& Up)
    {
        std::uniform_real_distribution<double> Y(-RoomHalfWidth + 150.0, RoomHalfWidth - 150.0);
        std::uniform_real_distribution<double> Z(150.0, RoomHeight - 150.0);
        for (int32 Attempt = 0; Attempt < 50; ++Attempt)
        {
            const double AtZ = Z(Random);
            const double AtY = Y(Random);
            PlaceWalking(FVector(0.0, AtY, AtZ), Up);
            if (PenetrationDepth() == 0.0)
            {
                Movement()->SetMovementMode(MOVE_Falling);
                return true;
            }
        }
        return false;
    }

    /** How deep the capsule is inside blocking geometry where it stands; 0 when it is clear. */
    double PenetrationDepth() const
    {
        const UCapsuleComponent* Capsule = Character()->GetCapsuleComponent();
        FHitResult Hit;
        const FVector At = Location();
        const bool bHit = World()->SweepSingleByChannel(
            Hit, At, At, Capsule->GetComponentQuat(), Capsule->GetCollisionObjectType(),
            FCollisionShape::MakeCapsule(Capsule->GetScaledCapsuleRadius(), Capsule->GetScaledCapsuleHalfHeight()),
            FCollisionQueryParams(FName(TEXT("Invariant")), false, Character()));
        return bHit && Hit.bStartPenetrating ? Hit.PenetrationDepth : 0.0;
    }

    /** Every invariant of a frame's end. */
    ::testing::AssertionResult FrameIsSound() const
    {
        const FVector Velocity = Movement()->Velocity;
        if (!IsFinite(Location()) || !IsFinite(Velocity) || !IsFinite(Character()->GetActorRotation().Euler()))
        {
            return ::testing::AssertionFailure() << "not finite";
        }
        if (Velocity.Size() > SpeedBound)
        {
            return ::testing::AssertionFailure() << "speed " << Velocity.Size();
        }
        const double Depth = PenetrationDepth();
        if (Depth > PenetrationTolerance)
        {
            return ::testing::AssertionFailure() << "inside geometry by " << Depth << " at " << Location().Y << ","
                                                 << Location().Z << " mode " << int32(Movement()->MovementMode);
        }
        return ::testing::AssertionSuccess();
    }

    /** One frame of random input: keys held and let go, jumps, now and then a change of gravity. */
    void RandomInput(std::mt19937& Random)
    {
        std::uniform_int_distribution<int32> Pick(0, 3);
        std::uniform_real_distribution<double> Chance(0.0, 1.0);
        if (Chance(Random) < 0.1)
        {
            const FKey& Key = MoveKey(Pick(Random));
            Chance(Random) < 0.5 ? Harness->PressKey(0, Key) : Harness->ReleaseKey(0, Key);
        }
        if (Chance(Random) < 0.03)
        {
            Character()->Jump();
        }
        if (Chance(Random) < 0.02)
        {
            const FKey& Key = GravityKey(Pick(Random));
            Harness->PressKey(0, Key);
            Harness->Step();
            Harness->ReleaseKey(0, Key);
        }
    }

    TArray<AActor*> Stage;
};

TEST_F(FMovementInvariants, RandomStagesAndInputsKeepEveryFrameSound)
{
    // The probe sees a capsule sunk into the floor.
    Character()->SetActorLocation(FVector(0.0, 0.0, 96.0 - 5.0), false, nullptr, ETeleportType::TeleportPhysics);
    ASSERT_NEAR(PenetrationDepth(), 5.0, 1e-6);

    for (int32 Run = 0; Run < NumRuns; ++Run)
    {
        const uint32 Seed = BaseSeed + static_cast<uint32>(Run);
        SCOPED_TRACE(::testing::Message() << "seed " << Seed);
        std::mt19937 Random(Seed);
        BuildStage(Random);
        ASSERT_TRUE(PlaceFalling(Random, UpDirections[std::uniform_int_distribution<int32>(0, 3)(Random)]));
        for (int32 Frame = 0; Frame < FramesPerRun; ++Frame)
        {
            RandomInput(Random);
            Harness->Step();
            ASSERT_TRUE(FrameIsSound()) << "frame " << Frame;
        }
        ClearStage();
    }
}

TEST_F(FMovementInvariants, TheMoveKeysReachTheCharacter)
{
    // Keys of no name would leave every random run without input.
    Harness->PressKey(0, MoveKey(0));
    Harness->Step();
    EXPECT_GT(Movement()->Velocity.Size(), 0.0);
}

TEST_F(FMovementInvariants, AYawThatLeansTheRolledCapsuleEndsOutsideGeometry)
{
    // Up -Y, rolled, with the yaw of vertical gravity still turning toward 0: the capsule's axis leans out of the
    // play plane and comes back into it, so its length across the plane, 42 + 54 cos(yaw), grows into a box
    // 2 units above its footprint.
    const double Yaw = 80.0;
    const FVector At(0.0, 0.0, RoomHeight / 2.0);
    const double FaceY = At.Y - 42.0 - 54.0 * std::cos(FMath::DegreesToRadians(Yaw)) - 2.0;
    Stage.Add(AddBox(World(), FVector(0.0, FaceY - 50.0, At.Z), FVector(500.0, 50.0, 300.0))->GetOwner());
    PlaceWalking(At, FVector(0.0, -1.0, 0.0));
    Movement()->SetMovementMode(MOVE_Falling);
    Character()->SetActorRotation(FRotator(0.0, Yaw, -90.0));
    ASSERT_EQ(PenetrationDepth(), 0.0);
    Harness->Step();
    EXPECT_LT(Character()->GetActorRotation().Yaw, Yaw - 1.0) << "the yaw turned";
    EXPECT_TRUE(FrameIsSound());
}

TEST_F(FMovementInvariants, ACharacterAtRestOnAnySurfaceStaysAtRest)
{
    std::uniform_real_distribution<double> Turn(-60.0, 60.0), Along(-300.0, 300.0);
    int32 Rested = 0;
    for (int32 Run = 0; Run < NumRuns; ++Run)
    {
        const uint32 Seed = BaseSeed + static_cast<uint32>(Run);
        SCOPED_TRACE(::testing::Message() << "seed " << Seed);
        std::mt19937 Random(Seed);
        const FVector Up = UpDirections[std::uniform_int_distribution<int32>(0, 3)(Random)];
        const FZVPlayPlaneFrame Frame(Up);
        // A slab in the middle of the room whose surface faces Up turned by up to 60 degrees.
        const FQuat Tilt(FVector(1.0, 0.0, 0.0), FMath::DegreesToRadians(Turn(Random)));
        const FVector Normal = Tilt.RotateVector(Up);
        const FVector Surface(0.0, 0.0, RoomHeight / 2.0);
        const FQuat SlabTurn = Tilt * FQuat(FVector(1.0, 0.0, 0.0), FMath::DegreesToRadians(Frame.GetRoll()));
        Stage.Add(AddBox(World(), Surface - Normal * 50.0, FVector(500.0, 400.0, 50.0), SlabTurn)->GetOwner());
        const FVector Lateral = FVector::CrossProduct(FVector(1.0, 0.0, 0.0), Normal);
        PlaceWalking(Surface + Lateral * Along(Random) + Up * 140.0, Up);
        if (!Movement()->CurrentFloor.IsWalkableFloor())
        {
            ClearStage();
            continue;
        }
        ++Rested;
        Harness->Step();
        const FVector AtRest = Location();
        for (int32 Step = 0; Step < FramesPerRun; ++Step)
        {
            Harness->Step();
            ASSERT_EQ(Movement()->MovementMode, MOVE_Walking) << "frame " << Step;
            ASSERT_EQ(Location(), AtRest) << "frame " << Step;
        }
        ClearStage();
    }
    EXPECT_GT(Rested, NumRuns / 2) << "most placements find their slab";
}

TEST_F(FMovementInvariants, AFallAtTerminalVelocityNeverPassesThroughAThinBox)
{
    std::uniform_real_distribution<double> Thickness(1.0, 80.0), Gap(0.0, 400.0), Offset(-300.0, 300.0);
    for (int32 Run = 0; Run < NumRuns; ++Run)
    {
        const uint32 Seed = BaseSeed + static_cast<uint32>(Run);
        SCOPED_TRACE(::testing::Message() << "seed " << Seed);
        std::mt19937 Random(Seed);
        const FVector Up = UpDirections[std::uniform_int_distribution<int32>(0, 3)(Random)];
        const FZVPlayPlaneFrame Frame(Up);
        const double HalfThickness = Thickness(Random) / 2.0;
        // The box across the fall, its near face Gap below the capsule's end.
        const FVector Start(0.0, 0.0, RoomHeight / 2.0);
        const FVector Face = Start - Up * (96.0 + 5.0 + Gap(Random));
        FVector HalfExtent(500.0, 400.0, 400.0);
        Frame.SetUpComponent(HalfExtent, HalfThickness);
        Stage.Add(AddBox(World(), Face - Up * HalfThickness, HalfExtent)->GetOwner());

        PlaceWalking(Start + FVector::CrossProduct(FVector(1.0, 0.0, 0.0), Up) * Offset(Random), Up);
        Movement()->SetMovementMode(MOVE_Falling);
        Movement()->Velocity = -Up * 4000.0;
        Harness->Step(20);
        EXPECT_GT(FVector::DotProduct(Location() - Face, Up), 96.0 - PenetrationTolerance)
            << "thickness " << 2.0 * HalfThickness;
        ClearStage();
    }
}
