#include "CharacterFixture.h"

#include <cmath>
#include <functional>

using namespace CharacterTest;

namespace
{
const FVector VerticalUp(0.0, 0.0, 1.0);
const FVector SidewaysUp(0.0, 1.0, 0.0);
} // namespace

TEST_F(FCharacterGame, GroundVelocityDropsItsUpAxisComponent)
{
    struct FCase
    {
        FVector Up;
        bool bMaintain;
        FVector Velocity;
        FVector Expected;
    };
    const FCase Cases[] = {
        {VerticalUp, true, {0, 300, 400}, {0, 300, 0}},  {VerticalUp, false, {0, 300, 400}, {0, 500, 0}},
        {SidewaysUp, true, {0, 300, 400}, {0, 0, 400}},  {SidewaysUp, false, {0, 300, 400}, {0, 0, 500}},
        {VerticalUp, false, {0, 0, 300}, {0, 0, 0}},     {SidewaysUp, false, {0, 300, 0}, {0, 0, 0}},
        {VerticalUp, false, {70, 300, 0}, {70, 300, 0}}, {SidewaysUp, true, {70, 0, -20}, {70, 0, -20}},
    };
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = Case.Up;
        Movement()->bMaintainHorizontalGroundVelocity = Case.bMaintain;
        Movement()->Velocity = Case.Velocity;
        Movement()->MaintainHorizontalGroundVelocity();
        EXPECT_TRUE(Movement()->Velocity.Equals(Case.Expected, 1e-9))
            << Case.Velocity.Y << "," << Case.Velocity.Z << " maintain " << Case.bMaintain;
    }
}

TEST_F(FCharacterGame, InputLosesItsUpAxisComponentOnlyWhileWalkingOrFalling)
{
    struct FCase
    {
        EMovementMode Mode;
        FVector Up;
        FVector Expected;
    };
    const FCase Cases[] = {
        {MOVE_Walking, VerticalUp, {0, 0.7, 0}}, {MOVE_Falling, VerticalUp, {0, 0.7, 0}},
        {MOVE_Walking, SidewaysUp, {0, 0, 0.7}}, {MOVE_Falling, SidewaysUp, {0, 0, 0.7}},
        {MOVE_Flying, VerticalUp, {0, 0.7, 0.7}}, {MOVE_Flying, SidewaysUp, {0, 0.7, 0.7}},
    };
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = Case.Up;
        Movement()->SetMovementMode(Case.Mode);
        EXPECT_EQ(Movement()->ConstrainInputAcceleration(FVector(0.0, 0.7, 0.7)), Case.Expected) << int(Case.Mode);
    }
}

TEST_F(FCharacterGame, SlideNormalFollowsTheUpDirection)
{
    struct FCase
    {
        EMovementMode Mode;
        FVector Up;
        FVector Normal;
        FHitResult Hit;
        FVector Expected;
    };
    const FCase Cases[] = {
        // Walking against an unwalkable surface that faces up: flattened, and unit length again.
        {MOVE_Walking, {0, -1, 0}, {0, -0.6, 0.8}, SurfaceHit({0, 1, 0}), {0, 0, 1}},
        {MOVE_Walking, VerticalUp, {0, 0.6, 0.8}, SurfaceHit({0, 0, -1}), {0, 1, 0}},
        // A walkable surface facing up, or any surface while falling, is handed on as it is.
        {MOVE_Walking, VerticalUp, {0, 0.6, 0.8}, SurfaceHit({0, 0.6, 0.8}), {0, 0.6, 0.8}},
        {MOVE_Falling, VerticalUp, {0, 0.6, 0.8}, SurfaceHit({0, 0, -1}), {0, 0.6, 0.8}},
    };
    for (const FCase& Case : Cases)
    {
        Movement()->CharacterUpDirection = Case.Up;
        Movement()->SetMovementMode(Case.Mode);
        const FVector Result = Movement()->ConstrainSlideNormal(FVector(0.0, 10.0, 0.0), Case.Normal, Case.Hit);
        EXPECT_TRUE(Result.Equals(Case.Expected, 1e-9)) << Result.Y << "," << Result.Z;
    }
}

TEST_F(FCharacterGame, SlideUnderAHeadHitOverAFloorTakesTheFloorNormalFlattened)
{
    Movement()->CharacterUpDirection = VerticalUp;
    Movement()->SetMovementMode(MOVE_Walking);
    Movement()->CurrentFloor.SetFromSweep(SurfaceHit(FVector(0.0, -0.6, 0.8)), 1.f, true);
    // The move runs into the sloped floor (its normal opposes the move), so the slide keeps off it.
    const FVector Result =
        Movement()->ConstrainSlideNormal(FVector(0.0, 10.0, 0.0), FVector(0.0, 0.0, -1.0), SurfaceHit({0, 0, -1}));
    EXPECT_TRUE(Result.Equals(FVector(0.0, -1.0, 0.0), 1e-9)) << Result.Y << "," << Result.Z;
}

TEST_F(FCharacterGame, SlideWithoutABlockingHitMovesNothing)
{
    const FVector Before = Character()->GetActorLocation();
    FHitResult NoHit(1.f);
    EXPECT_EQ(Movement()->SlideAlongSurface(FVector(0.0, 50.0, 0.0), 1.f, FVector(0.0, -1.0, 0.0), NoHit), 0.f);
    EXPECT_EQ(Character()->GetActorLocation(), Before);
}

TEST_F(FCharacterGame, AWholeSlideUnderAHeadHitFollowsTheUpDirectionThenTheEnginesWorldZRule)
{
    // The character stands close over a sloped floor and its move meets a surface that faces away from up.
    // The floor's normal takes the hit's place and loses its up-axis component; the engine's own slide then
    // applies its world-Z rule to what it is given. Under vertical gravity the flattened floor normal opposes
    // the move and nothing is left of it; under sideways gravity the engine's rule flattens once more, onto
    // world Y, and the whole lateral move slides on.
    Movement()->SetComponentTickEnabled(false);
    AddBox(Harness->GetWorld(), FVector(0.0, -550.0, 600.0), FVector(500.0, 50.0, 500.0)); // faces +Y at Y = -500
    struct FCase
    {
        FVector Up;
        FVector Standing;
        FVector Move;
        FVector HeadNormal;
        FVector FloorNormal;
        FVector Slid;
    };
    const FCase Cases[] = {
        {VerticalUp, {0.0, 0.0, 98.15}, {0, 10, 0}, {0, -0.6, -0.8}, {0, -0.6, 0.8}, {0, 0, 0}},
        {SidewaysUp, {0.0, -500.0 + 98.15, 600.0}, {0, 0, 10}, {0, -0.6, -0.8}, {0, 0.8, -0.6}, {0, 0, 10}},
    };
    for (const FCase& Case : Cases)
    {
        PlaceWalking(Case.Standing, Case.Up);
        Movement()->CurrentFloor.FloorDist = 1.5f;
        Movement()->CurrentFloor.HitResult.Normal = Case.FloorNormal;
        FHitResult Head = SurfaceHit(Case.HeadNormal);
        const FVector Before = Location();
        const float Used = Movement()->SlideAlongSurface(Case.Move, 1.f, Case.HeadNormal, Head, false);
        EXPECT_TRUE((Location() - Before).Equals(Case.Slid, 1e-6)) << Case.Up.Y;
        EXPECT_EQ(Used, Case.Slid.IsZero() ? 0.f : 1.f);
    }
}

TEST_F(FCharacterGame, TheAccelerationOfARepeatedInputFollowsEveryChangeOfWhatItCameFrom)
{
    // Falling under world up with input along +Y and +Z, twice over: the acceleration drops the up-axis part.
    // Then one thing changes and the next update's acceleration must follow it.
    constexpr float Dt = 1.f / 120.f;
    const FVector Input(0.0, 1.0, 1.0);
    const double Diagonal = 2048.0 / std::sqrt(2.0);
    struct FCase
    {
        const char* Change;
        std::function<void()> Apply;
        FVector Input;
        FVector Expected;
        float ExpectedModifier;
    };
    const FCase Cases[] = {
        {"another input", [] {}, {0.0, -0.5, 0.0}, {0.0, -1024.0, 0.0}, 0.5f},
        {"a lower limit", [this] { Movement()->MaxAcceleration = 1000.f; }, Input, {0.0, 1000.0, 0.0}, 1.f},
        {"sideways up", [this] { Movement()->CharacterUpDirection = SidewaysUp; }, Input, {0.0, 0.0, 2048.0}, 1.f},
        {"no movement mode", [this] { Movement()->SetMovementMode(MOVE_None); }, Input, {0.0, Diagonal, Diagonal}, 1.f},
    };
    const auto Update = [this, Dt](const FVector& Direction) {
        Character()->AddMovementInput(Direction, 1.f, false);
        Movement()->TickComponent(Dt, LEVELTICK_All, nullptr);
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Change);
        Movement()->CharacterUpDirection = VerticalUp;
        Movement()->MaxAcceleration = 2048.f;
        Movement()->SetMovementMode(MOVE_Falling);
        Update(Input);
        Update(Input);
        EXPECT_TRUE(Movement()->Acceleration.Equals(FVector(0.0, 2048.0, 0.0), 1e-9));
        Case.Apply();
        Update(Case.Input);
        EXPECT_TRUE(Movement()->Acceleration.Equals(Case.Expected, 1e-6)) << *Movement()->Acceleration.ToString();
        EXPECT_FLOAT_EQ(Movement()->AnalogInputModifier, Case.ExpectedModifier);
    }
}
