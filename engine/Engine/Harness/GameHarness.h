#pragma once

// The engine's own top-level sources would find this header next to them; only users of the harness may.
#ifndef ZV_GAME_HARNESS
#error "The game harness sits above the engine layer: link GameHarness to use it."
#endif

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "InputCoreTypes.h"

class APawn;
class APlayerController;
class UClass;
class ULocalPlayer;
class UWorld;

/**
 * A world in play with local players, stepped in frames of a fixed length: what tests and the runner build
 * on. Players log in through the game mode and get their pawns as the game mode starts them; keys are pressed
 * on a player's input and take effect at the next frame.
 */
class FGameHarness
{
public:
    struct FOptions
    {
        UClass* WorldSettingsClass = nullptr; // null: the configured world settings class
        UClass* GameModeClass = nullptr;      // null: the engine's AGameModeBase
        FString GameOptions;
        float FrameSeconds = 1.f / 60.f;     // real seconds per frame
        bool bBeginPlay = true;              // start play at once
        UWorld::FStageLoader StageLoader;    // builds the stage before the game mode is made, and on each travel
    };

    /** A join that was asked for: who, at which frame, and what came of it. */
    struct FJoin
    {
        uint64 Frame = 0;                        // the frame at whose start the player logged in
        APlayerController* Controller = nullptr; // null when refused
        FString Error;                           // the refusal; empty when admitted
    };

    FGameHarness();
    explicit FGameHarness(const FOptions& Options);
    /** Destroys the world and everything in it. */
    ~FGameHarness();
    FGameHarness(const FGameHarness&) = delete;
    FGameHarness& operator=(const FGameHarness&) = delete;

    UWorld* GetWorld() const { return World; }
    float GetFrameSeconds() const { return FrameSeconds; }

    /** Starts play, if it has not started. */
    void BeginPlay();

    /** A new local player logged in through the game mode; its controller, or null with the refusal in
     *  OutError. */
    APlayerController* AddLocalPlayer(FString* OutError = nullptr);
    /** Has a new local player log in at the start of frame Frame (frames count from 1, see GetFrameNumber),
     *  before anything else of that frame; a frame already past joins at the start of the next one. */
    void AddLocalPlayerAtFrame(uint64 Frame);
    /** Every join so far, scheduled or immediate, in the order they happened. */
    const TArray<FJoin>& GetJoins() const { return Joins; }
    /** The number of the last frame run; 0 before the first. */
    uint64 GetFrameNumber() const;
    int32 GetNumLocalPlayers() const;
    ULocalPlayer* GetLocalPlayer(int32 PlayerIndex) const;
    APlayerController* GetPlayerController(int32 PlayerIndex) const;
    APawn* GetPawn(int32 PlayerIndex) const;

    void PressKey(int32 PlayerIndex, const FKey& Key);
    void ReleaseKey(int32 PlayerIndex, const FKey& Key);
    void SetAxis(int32 PlayerIndex, const FKey& Key, float Value);

    /** Runs frames of the fixed length. */
    void Step(int32 Frames = 1);
    /** Runs as many whole frames as fit in Seconds (at least one for a positive time). */
    void StepSeconds(float Seconds);

private:
    void JoinPlayersDue(uint64 Frame);

    UWorld* World = nullptr;
    TArray<uint64> ScheduledJoins; // frames, in the order asked for
    TArray<FJoin> Joins;
    float FrameSeconds = 1.f / 60.f;
};
