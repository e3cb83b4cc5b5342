/*
 * Drives a world frame by frame for local players. The constructor creates the world, loads the
 * stage, sets the game mode and optionally begins play, in that order. Each step first logs in the
 * scheduled players that are due and then ticks the world, so a joining player is present for the
 * whole frame. Scheduled and immediate joins share one login path, which records each outcome.
 */
#include "Harness/GameHarness.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"

#include <cmath>

FGameHarness::FGameHarness() : FGameHarness(FOptions())
{
}

FGameHarness::FGameHarness(const FOptions& Options) : FrameSeconds(Options.FrameSeconds)
{
    World = UWorld::CreateWorld(Options.WorldSettingsClass);
    // The level's contents exist before its game mode is made, as in a loaded level.
    if (Options.StageLoader)
    {
        World->LoadStage(Options.StageLoader);
    }
    World->SetGameMode(Options.GameModeClass ? Options.GameModeClass : AGameModeBase::StaticClass(), Options.GameOptions);
    if (Options.bBeginPlay)
    {
        BeginPlay();
    }
}

FGameHarness::~FGameHarness()
{
    World->DestroyWorld();
}

void FGameHarness::BeginPlay()
{
    World->BeginPlay();
}

APlayerController* FGameHarness::AddLocalPlayer(FString* OutError)
{
    ULocalPlayer* Player = World->CreateLocalPlayer();
    FJoin Join;
    // A join belongs to the frame that runs next: after 5 frames it is recorded as frame 6.
    Join.Frame = World->GetFrameNumber() + 1;
    Join.Controller = World->SpawnPlayActor(Player, FString(), Join.Error);
    if (OutError)
    {
        *OutError = Join.Error;
    }
    // Refused joins are recorded too, which keeps the error of a scheduled join, where no caller
    // receives it.
    Joins.Add(Join);
    return Join.Controller;
}

void FGameHarness::AddLocalPlayerAtFrame(uint64 Frame)
{
    ScheduledJoins.Add(Frame);
}

uint64 FGameHarness::GetFrameNumber() const
{
    return World->GetFrameNumber();
}

void FGameHarness::JoinPlayersDue(uint64 Frame)
{
    // By index, in the order asked for; a join removes its entry.
    for (int32 Index = 0; Index < ScheduledJoins.Num();)
    {
        if (ScheduledJoins[Index] <= Frame)
        {
            // The next entry slides into this index, so the index stays put; advancing it here
            // would skip that entry.
            ScheduledJoins.RemoveAt(Index);
            AddLocalPlayer();
        }
        else
        {
            ++Index;
        }
    }
}

int32 FGameHarness::GetNumLocalPlayers() const
{
    return World->GetLocalPlayers().Num();
}

ULocalPlayer* FGameHarness::GetLocalPlayer(int32 PlayerIndex) const
{
    const TArray<ULocalPlayer*>& Players = World->GetLocalPlayers();
    // An index out of range gives null, which the controller and pawn lookups pass on, so key and
    // axis calls for an absent player do nothing.
    return Players.IsValidIndex(PlayerIndex) ? Players[PlayerIndex] : nullptr;
}

APlayerController* FGameHarness::GetPlayerController(int32 PlayerIndex) const
{
    const ULocalPlayer* Player = GetLocalPlayer(PlayerIndex);
    return Player ? Player->PlayerController : nullptr;
}

APawn* FGameHarness::GetPawn(int32 PlayerIndex) const
{
    const APlayerController* Controller = GetPlayerController(PlayerIndex);
    return Controller ? Controller->GetPawn() : nullptr;
}

void FGameHarness::PressKey(int32 PlayerIndex, const FKey& Key)
{
    if (APlayerController* Controller = GetPlayerController(PlayerIndex); Controller && Controller->PlayerInput)
    {
        Controller->PlayerInput->InputKey(Key, true);
    }
}

void FGameHarness::ReleaseKey(int32 PlayerIndex, const FKey& Key)
{
    if (APlayerController* Controller = GetPlayerController(PlayerIndex); Controller && Controller->PlayerInput)
    {
        Controller->PlayerInput->InputKey(Key, false);
    }
}

void FGameHarness::SetAxis(int32 PlayerIndex, const FKey& Key, float Value)
{
    if (APlayerController* Controller = GetPlayerController(PlayerIndex); Controller && Controller->PlayerInput)
    {
        Controller->PlayerInput->InputAxis(Key, Value);
    }
}

void FGameHarness::Step(int32 Frames)
{
    for (int32 Frame = 0; Frame < Frames; ++Frame)
    {
        // The world's number is that of the last frame run, so the frame about to run is one
        // higher.
        JoinPlayersDue(World->GetFrameNumber() + 1);
        World->Tick(FrameSeconds);
    }
}

void FGameHarness::StepSeconds(float Seconds)
{
    if (Seconds <= 0.f)
    {
        return;
    }
    // The small addition stops rounding from losing a frame when the quotient lands just under a
    // whole number. At 60 frames per second, 0.05 s runs 3 frames, 0.04 s (2.4) runs 2, and 0.001
    // s is raised to 1.
    Step(FMath::Max(1, static_cast<int32>(std::floor(Seconds / FrameSeconds + 1e-4f))));
}
