#pragma once

// A game for the match's tests: a floor with four player starts; content classes of the game mode and the
// player controller that record every event they raise, and of the character with its move input; local players
// who log in before play begins (so that the warm-up start spawns them) or later.

#include "Components/SkeletalMeshComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/WorldSettings.h"
#include "Harness/GameHarness.h"
#include "Net/UnrealNetwork.h"
#include "Templates/Casts.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/UObjectGlobals.h"
#include "ZelvornGame/character/CharacterFixture.h"
#include "ZVCharacter.h"
#include "ZVGameModeBase.h"
#include "ZVGameState.h"
#include "ZVPlayerController.h"
#include "ZVPlayerState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace MatchTest
{
/** A reflected property's value, by name, whatever its access. */
template <typename T>
T& PropertyOf(const UObject* Object, const char* Name)
{
    const FProperty* Property = Object->GetClass()->FindPropertyByName(Name);
    EXPECT_NE(Property, nullptr) << Name;
    return *Property->ContainerPtrToValuePtr<T>(const_cast<UObject*>(Object));
}

inline FMulticastScriptDelegate& DelegateOf(const UObject* Object, const char* Name)
{
    return PropertyOf<FMulticastScriptDelegate>(Object, Name);
}

/** Calls a reflected function by name through the engine's event dispatch, as content does. */
inline void CallReflected(UObject* Object, const char* Name, void* Parms = nullptr)
{
    Object->ProcessEvent(Object->FindFunctionChecked(Name), Parms);
}

/** True when the lifetime list holds Name of Class. */
inline bool ContainsReplicated(UClass* Class, const TArray<FLifetimeProperty>& Properties, const char* Name)
{
    const FProperty* Property = Class->FindPropertyByName(Name);
    for (const FLifetimeProperty& Entry : Properties)
    {
        if (Property && Entry.Property == Property)
        {
            return true;
        }
    }
    return false;
}

/** The module's properties come last, in order, every connection, the default notification, not push-based. */
inline void ExpectModuleReplication(UClass* Class, const TArray<FLifetimeProperty>& Properties,
                                    std::initializer_list<const char*> Names)
{
    ASSERT_GE(Properties.Num(), static_cast<int32>(Names.size()));
    int32 Index = Properties.Num() - static_cast<int32>(Names.size());
    for (const char* Name : Names)
    {
        const FLifetimeProperty& Entry = Properties[Index++];
        const FProperty* Property = Class->FindPropertyByName(Name);
        ASSERT_NE(Property, nullptr) << Name;
        EXPECT_EQ(Entry.Property, Property) << Name;
        EXPECT_EQ(Entry.Condition, COND_None) << Name;
        EXPECT_EQ(Entry.RepNotifyCondition, REPNOTIFY_OnChanged) << Name;
        EXPECT_FALSE(Entry.bIsPushBased) << Name;
    }
}

/** A content body for a native event of Class that answers what *Answer holds at the time. */
inline void AnswerEvent(UBlueprintGeneratedClass* Class, const char* Name, const bool* Answer)
{
    Class->ImplementEvent(Name, [Name, Answer](UObject* Self, void* Parms) {
        *Self->FindFunctionChecked(Name)->GetReturnProperty()->ContainerPtrToValuePtr<bool>(Parms) = *Answer;
    });
}

/** Writes a value into a reflected property default. */
template <typename T>
UBlueprintGeneratedClass::FPropertyWriter Value(T NewValue)
{
    return [NewValue](const FProperty&, void* Target) { *static_cast<T*>(Target) = NewValue; };
}

inline bool IsTurnedOff(const APawn* Pawn)
{
    const auto* Character = Cast<ACharacter>(Pawn);
    return Character && Character->GetCharacterMovement()->MovementMode == MOVE_None &&
           !Character->GetActorEnableCollision();
}

/** How many holders lock the controller's move input: lowered until free, then raised back. */
inline int32 LockCount(AController* Controller)
{
    int32 Count = 0;
    while (Controller->IsMoveInputIgnored() && Count < 256)
    {
        Controller->SetIgnoreMoveInput(false);
        ++Count;
    }
    for (int32 Raised = 0; Raised < Count; ++Raised)
    {
        Controller->SetIgnoreMoveInput(true);
    }
    return Count;
}

/** One event raised into content, or one delegate broadcast, as the game saw it. */
struct FEvent
{
    FName Name;
    int32 Player = -1; // the controller index of the raising controller's local player; -1 for others
    uint64 Frame = 0;
    int32 Locks = 0;        // the raising controller's move-input lock count
    bool bFlag = false;     // OnGameEnded's bIsWinner
    int32 Int = 0;          // OnMatchFinished's team
    AZVPlayerState* Killer = nullptr;
    AZVPlayerState* Victim = nullptr;
    bool bPawnOff = false;  // the raising controller's pawn is turned off (OnMatchFinished: every pawn)
    bool bAcknowledged = false; // the raising controller has recorded its pawn as acknowledged
    TArray<int32> Scores;   // OnMatchFinished: the team scores it finds
};

class FMatchGame : public ::testing::Test
{
protected:
    static constexpr float FrameSeconds = 1.f / 60.f;
    static constexpr int32 FramesPerSecond = 60;

    void SetUp() override
    {
        Material = UBlueprintGeneratedClass::Create("MI_Team", UMaterialInstance::StaticClass());
        CharacterClass = UBlueprintGeneratedClass::Create("BP_MatchCharacter", AZVCharacter::StaticClass());
        CharacterClass->SetPropertyDefault("DefaultMappingContext", CharacterTest::ObjectValue(Assets.Context));
        CharacterClass->SetPropertyDefault("MoveAction", CharacterTest::ObjectValue(Assets.Move));
        CharacterClass->SetPropertyDefault("ChangeGravityAction", CharacterTest::ObjectValue(Assets.Gravity));
        ControllerClass = UBlueprintGeneratedClass::Create("BP_MatchController", AZVPlayerController::StaticClass());
        GameModeClass = UBlueprintGeneratedClass::Create("BP_MatchGameMode", AZVGameModeBase::StaticClass());
        GameModeClass->SetPropertyDefault("DefaultPawnClass", Value<UClass*>(CharacterClass));
        GameModeClass->SetPropertyDefault("PlayerControllerClass", Value<UClass*>(ControllerClass));
        RecordControllerEvents();
        GameModeClass->ImplementEvent("OnMatchFinished", [this](UObject* Self, void* Parms) {
            FEvent Event = MakeEvent("OnMatchFinished", nullptr);
            Event.Int = *static_cast<int32*>(Parms);
            if (const auto* State = Cast<AZVGameState>(Self->GetWorld()->GetGameState()))
            {
                Event.Scores = PropertyOf<TArray<int32>>(State, "TeamScores");
            }
            Event.bPawnOff = true;
            for (TActorIterator<APawn> It(Self->GetWorld()); It; ++It)
            {
                Event.bPawnOff &= IsTurnedOff(*It);
            }
            Events.Add(Event);
        });
    }

    template <typename T>
    void SetGameModeDefault(const char* Name, T NewValue)
    {
        GameModeClass->SetPropertyDefault(Name, Value<T>(NewValue));
    }

    /** The world with NumPlayers local players who join before play begins; with bBeginPlay play begins. */
    void StartGame(int32 NumPlayers, bool bBeginPlay = true)
    {
        StartHarness(nullptr);
        for (int32 Player = 0; Player < NumPlayers; ++Player)
        {
            Harness->AddLocalPlayer();
        }
        if (bBeginPlay)
        {
            BeginPlay();
        }
    }

    void BeginPlay()
    {
        WatchGameState();
        Harness->BeginPlay();
    }

    /** The world with the stage, before play; the stage is built again in the level of each travel. */
    void StartHarness(UClass* WorldSettingsClass)
    {
        FGameHarness::FOptions Options;
        Options.GameModeClass = GameModeClass;
        Options.WorldSettingsClass = WorldSettingsClass;
        Options.FrameSeconds = FrameSeconds;
        Options.bBeginPlay = false;
        Options.StageLoader = [this](UWorld& Level) { BuildStage(&Level); };
        Harness = std::make_unique<FGameHarness>(Options);
    }

    /** A floor and four player starts, 400 apart along Y. */
    void BuildStage(UWorld* World)
    {
        Starts.Empty();
        CharacterTest::AddBox(World, FVector(0.0, 0.0, -50.0), FVector(500.0, 4000.0, 50.0));
        for (int32 Start = 0; Start < 4; ++Start)
        {
            Starts.Add(World->SpawnActor<APlayerStart>(APlayerStart::StaticClass(),
                                                       FVector(0.0, -600.0 + 400.0 * Start, 96.15)));
        }
    }

    /** Records the game state's broadcasts; again after a travel has made a new one. */
    void WatchGameState()
    {
        AZVGameState* State = GameState();
        if (!State)
        {
            return;
        }
        DelegateOf(State, "OnMatchStateUpdated").AddNative([this](void* Parms) {
            Events.Add(MakeEvent("OnMatchStateUpdated", nullptr));
            MatchStates.Add(*static_cast<FName*>(Parms));
        });
        DelegateOf(State, "OnRemainingTimeUpdated").AddNative([this](void* Parms) {
            TimeUpdates.Add({Harness->GetWorld()->GetFrameNumber(), *static_cast<float*>(Parms)});
        });
        DelegateOf(State, "OnTeamScoresUpdated").AddNative([this](void* Parms) {
            Events.Add(MakeEvent("OnTeamScoresUpdated", nullptr));
            ScoreBroadcasts.Add(*static_cast<TArray<int32>*>(Parms));
        });
    }

    UWorld* World() const { return Harness->GetWorld(); }
    AZVGameModeBase* GameMode() const { return Cast<AZVGameModeBase>(World()->GetAuthGameMode()); }
    AZVGameState* GameState() const { return Cast<AZVGameState>(World()->GetGameState()); }
    AZVPlayerController* Controller(int32 Player) const
    {
        return Cast<AZVPlayerController>(Harness->GetPlayerController(Player));
    }
    AZVPlayerState* PlayerState(int32 Player) const
    {
        AZVPlayerController* PC = Controller(Player);
        return PC ? Cast<AZVPlayerState>(PC->PlayerState.Get()) : nullptr;
    }
    AZVCharacter* Character(int32 Player) const { return Cast<AZVCharacter>(Harness->GetPawn(Player)); }
    float RemainingTime() const { return GameState()->GetRemainingTime(); }
    FName MatchState() const { return GameMode()->GetMatchState(); }
    TArray<int32> Scores() const { return PropertyOf<TArray<int32>>(GameState(), "TeamScores"); }

    /** Runs frames. The match needs no moving characters, so unless bCharactersMove their movement does not
     *  tick; a character spawned during a frame is held from the next one, before its movement first ticks. */
    void Step(int32 Frames = 1)
    {
        for (int32 Frame = 0; Frame < Frames; ++Frame)
        {
            if (!bCharactersMove)
            {
                for (TActorIterator<ACharacter> It(World()); It; ++It)
                {
                    It->GetCharacterMovement()->SetComponentTickEnabled(false);
                }
            }
            Harness->Step();
        }
    }
    void StepSeconds(float Seconds) { Step(static_cast<int32>(std::ceil(Seconds * FramesPerSecond - 1e-3f))); }

    /** Runs frames until the match state is State; the number of frames, or -1 after MaxFrames. */
    int32 StepUntilState(FName State, int32 MaxFrames)
    {
        for (int32 Frame = 1; Frame <= MaxFrames; ++Frame)
        {
            Step();
            if (MatchState() == State)
            {
                return Frame;
            }
        }
        return -1;
    }

    /** Content reports a kill, through the reflected call. */
    void ReportKill(int32 KillerPlayer, int32 VictimPlayer)
    {
        struct
        {
            AZVPlayerController* Killer;
            AZVPlayerController* Victim;
        } Parms{Controller(KillerPlayer), Controller(VictimPlayer)};
        CallReflected(GameMode(), "OnPlayerKilled", &Parms);
    }

    /** The names of the recorded events, optionally only those of one player. */
    TArray<FName> EventNames(int32 Player = -2) const
    {
        TArray<FName> Names;
        for (const FEvent& Event : Events)
        {
            if (Player == -2 || Event.Player == Player)
            {
                Names.Add(Event.Name);
            }
        }
        return Names;
    }
    int32 CountEvents(FName Name, int32 Player = -2) const
    {
        int32 Count = 0;
        for (const FEvent& Event : Events)
        {
            Count += Event.Name == Name && (Player == -2 || Event.Player == Player);
        }
        return Count;
    }
    const FEvent* LastEvent(FName Name, int32 Player = -2) const
    {
        for (int32 Index = Events.Num() - 1; Index >= 0; --Index)
        {
            if (Events[Index].Name == Name && (Player == -2 || Events[Index].Player == Player))
            {
                return &Events[Index];
            }
        }
        return nullptr;
    }

    CharacterTest::FInputAssets Assets; // D and A move along world Y
    UBlueprintGeneratedClass* Material = nullptr;
    UBlueprintGeneratedClass* CharacterClass = nullptr;
    UBlueprintGeneratedClass* ControllerClass = nullptr;
    UBlueprintGeneratedClass* GameModeClass = nullptr;
    std::unique_ptr<FGameHarness> Harness;
    bool bCharactersMove = false;
    TArray<APlayerStart*> Starts;
    TArray<FEvent> Events;
    TArray<FName> MatchStates;
    struct FTimeUpdate
    {
        uint64 Frame;
        float Seconds;
    };
    TArray<FTimeUpdate> TimeUpdates;
    TArray<TArray<int32>> ScoreBroadcasts;

private:
    FEvent MakeEvent(const char* Name, UObject* Self) const
    {
        FEvent Event;
        Event.Name = Name;
        Event.Frame = Harness ? Harness->GetWorld()->GetFrameNumber() : 0;
        if (auto* PC = Cast<APlayerController>(Self))
        {
            Event.Player = PC->GetLocalPlayer() ? PC->GetLocalPlayer()->GetControllerId() : -1;
            Event.Locks = LockCount(PC);
            Event.bPawnOff = IsTurnedOff(PC->GetPawn());
            Event.bAcknowledged = PC->GetPawn() && PC->GetAcknowledgedPawn() == PC->GetPawn();
        }
        return Event;
    }

    void RecordControllerEvents()
    {
        const char* const Plain[] = {"OnAcknowledgePossession", "OnGameRestarted", "OnGameStarted",
                                     "OnPawnInitialized", "OnWarmupStarted"};
        for (const char* Name : Plain)
        {
            ControllerClass->ImplementEvent(Name, [this, Name](UObject* Self, void*) {
                Events.Add(MakeEvent(Name, Self));
            });
        }
        ControllerClass->ImplementEvent("OnGameEnded", [this](UObject* Self, void* Parms) {
            FEvent Event = MakeEvent("OnGameEnded", Self);
            Event.bFlag = *static_cast<bool*>(Parms);
            Events.Add(Event);
        });
        for (const char* Name : {"OnKill", "OnDeath"})
        {
            ControllerClass->ImplementEvent(Name, [this, Name](UObject* Self, void* Parms) {
                FEvent Event = MakeEvent(Name, Self);
                Event.Killer = static_cast<AZVPlayerState**>(Parms)[0];
                Event.Victim = static_cast<AZVPlayerState**>(Parms)[1];
                Events.Add(Event);
            });
        }
    }
};
} // namespace MatchTest
