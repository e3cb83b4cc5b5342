#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"
#include "TimerManager.h"

#include <gtest/gtest.h>

namespace
{
constexpr float FrameSeconds = 1.f / 60.f;
} // namespace

// A looping timer whose rate is the world's effective dilation, armed with the first delay taken from the rate,
// runs once a real second: the timers run on dilated time.
TEST(WorldTimerDilation, ALoopAtTheDilationProductFiresOnceARealSecond)
{
    struct FCase
    {
        const char* Name;
        float TimeDilation;
        float CinematicTimeDilation;
        float DemoPlayTimeDilation;
        TArray<uint64> ExpectedFrames; // frames of the calls over three real seconds
    };
    const TArray<uint64> EverySecond{60, 120, 180};
    const FCase Cases[] = {
        {"no dilation", 1.f, 1.f, 1.f, EverySecond},
        {"twice as fast", 2.f, 1.f, 1.f, EverySecond},
        {"half as fast in a cinematic", 1.f, 0.5f, 1.f, EverySecond},
        {"all three", 2.f, 0.5f, 3.f, EverySecond},
        {"a stopped replay", 1.f, 1.f, 0.f, {}},
        {"a negative product", -1.f, 1.f, 1.f, {}},
    };
    for (const FCase& Case : Cases)
    {
        UWorld* World = UWorld::CreateWorld();
        AWorldSettings* Settings = World->GetWorldSettings();
        Settings->TimeDilation = Case.TimeDilation;
        Settings->CinematicTimeDilation = Case.CinematicTimeDilation;
        Settings->DemoPlayTimeDilation = Case.DemoPlayTimeDilation;
        World->BeginPlay();

        TArray<uint64> Frames;
        FTimerHandle Handle;
        World->GetTimerManager().SetTimer(
            Handle, [World, &Frames] { Frames.Add(World->GetFrameNumber()); }, Settings->GetEffectiveTimeDilation(),
            true, -1.f);
        EXPECT_EQ(Handle.IsValid(), !Case.ExpectedFrames.IsEmpty()) << Case.Name << ": a rate at or below 0 sets nothing";
        for (int32 Frame = 0; Frame < 180; ++Frame)
        {
            World->Tick(FrameSeconds);
        }
        EXPECT_EQ(Frames, Case.ExpectedFrames) << Case.Name;
    }
}
