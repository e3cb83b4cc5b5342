/*
 * Plays a scripted scenario in a simulated game and judges it by the scenario's expectations. Play
 * builds the world, then for each frame runs the due actions, steps the harness, binds to new
 * objects, samples the state and checks. What is observed becomes a JSON record that goes through
 * Record to the trace and the log; events and broadcasts are also kept in Events for the event
 * expectations. NameOf turns objects into the names used in records, and Find turns such names
 * back into objects. FinishRun writes the summary, removes the bindings and restores the console
 * variables.
 */
#include "Play/ScenarioPlayer.h"

#include "Components/BoxComponent.h"
#include "Content/PropertyValue.h"
#include "EnhancedInputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/MovingPlatform.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/IConsoleManager.h"
#include "Harness/GameHarness.h"
#include "Load/LoadError.h"
#include "Play/ParameterBlock.h"
#include "Play/EventRecorder.h"
#include "Templates/Casts.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/UObjectGlobals.h"
#include "ZVCameraActor.h"
#include "ZVCharacterMovementComponent.h"

#include <cmath>
#include <cstring>

namespace
{
using nlohmann::ordered_json;

ordered_json ToJson(const FVector& Vector)
{
    return ordered_json::array({Vector.X, Vector.Y, Vector.Z});
}

ordered_json ToJson(const FRotator& Rotator)
{
    return ordered_json::array({Rotator.Pitch, Rotator.Yaw, Rotator.Roll});
}

const char* ModeName(EMovementMode Mode)
{
    switch (Mode)
    {
    case MOVE_Walking:
        return "Walking";
    case MOVE_NavWalking:
        return "NavWalking";
    case MOVE_Falling:
        return "Falling";
    case MOVE_Swimming:
        return "Swimming";
    case MOVE_Flying:
        return "Flying";
    case MOVE_Custom:
        return "Custom";
    default:
        return "None";
    }
}

/** The tolerance of one part of a value: a number holds for every part, an array gives one per element. */
const nlohmann::json& ToleranceOf(const nlohmann::json& Tolerance, size_t Index)
{
    // With a tolerance of [1, 0.5], element 0 gets 1 and element 1 gets 0.5. An index past the end
    // gets the whole array back, which the number comparison in Matches treats as a tolerance of
    // zero.
    return Tolerance.is_array() && Index < Tolerance.size() ? Tolerance[Index] : Tolerance;
}

/** Expected against actual: numbers within the tolerance, objects by the keys that the expectation gives. */
bool Matches(const ordered_json& Expected, const ordered_json& Actual, const nlohmann::json& Tolerance)
{
    if (Expected.is_number() && Actual.is_number())
    {
        // Both sides are compared as doubles, so an integer 3 equals 3.0. The bound is inclusive:
        // 100 against 100.5 passes with a tolerance of 0.5. A tolerance that isn't a number means
        // an exact match.
        return std::abs(Expected.get<double>() - Actual.get<double>()) <= (Tolerance.is_number() ? Tolerance.get<double>() : 0.0);
    }
    if (Expected.is_array() && Actual.is_array())
    {
        // Arrays must have the same length; unlike objects, they can't be matched in part.
        if (Expected.size() != Actual.size())
        {
            return false;
        }
        for (size_t Index = 0; Index < Expected.size(); ++Index)
        {
            if (!Matches(Expected[Index], Actual[Index], ToleranceOf(Tolerance, Index)))
            {
                return false;
            }
        }
        return true;
    }
    if (Expected.is_object() && Actual.is_object())
    {
        // Keys that only the actual object has are ignored, so an empty expected object matches
        // any object. The tolerance goes down unchanged, as it has no parts by key.
        for (const auto& [Key, Value] : Expected.items())
        {
            if (!Actual.contains(Key) || !Matches(Value, Actual[Key], Tolerance))
            {
                return false;
            }
        }
        return true;
    }
    // Strings, booleans, nulls and values of different kinds end here and must be equal as JSON.
    return Expected == Actual;
}

// Scenario values use the JSON type that sorts its keys, while Matches takes the ordered type on
// both sides; going through text converts one to the other. The key order doesn't matter there,
// since objects are compared by key.
ordered_json ToOrdered(const nlohmann::json& Json)
{
    return ordered_json::parse(Json.dump());
}

} // namespace

FScenarioPlayer::FScenarioPlayer(const FScenario& InScenario, std::ostream* InTrace, std::ostream* InLog)
    : Scenario(InScenario), Trace(InTrace), Log(InScenario.Step, InLog)
{
}

FScenarioPlayer::~FScenarioPlayer() = default;

FScenarioPlayer::FResult FScenarioPlayer::Play()
{
    // Saved before the world is built or any action runs, so that FinishRun can put back the
    // values from before the run. Console variables belong to the process and would otherwise
    // carry over into the next run.
    IConsoleManager::Get().ForEachConsoleVariable([this](const FString& Name, IConsoleVariable& Variable) {
        ConsoleValues.emplace_back(&Variable, Variable.GetString());
    });
    // Made before BuildWorld, so that events raised while the level loads and the players join are
    // recorded too.
    Recorder = std::make_unique<FEventRecorder>([this](UObject* Object, const UFunction* Function, const void* Parms) {
        RecordEvent(Object, Function, Parms);
    }, Scenario.Library->GetContentClasses());
    BuildWorld();
    size_t NextAction = 0;
    // Frame 0 is the start of play, which BuildWorld has already handled and checked; stepped
    // frames count from 1 up to and including Scenario.Frames.
    for (CurrentFrame = 1; CurrentFrame <= Scenario.Frames; ++CurrentFrame)
    {
        // The order within a frame matters. Actions come before the step so that their input takes
        // effect in the same frame. Binding follows the step, which may have loaded a level or
        // spawned pawns. Sampling comes before the check, because pawn and camera expectations
        // read the samples and not the live objects.
        RunActions(CurrentFrame, NextAction);
        Harness->Step(1);
        FollowLevel();
        BindNewPawns();
        SampleFrame();
        CheckExpectations(CurrentFrame);
    }
    // The loop leaves the counter one too high: after 600 frames it stands at 601. Setting it back
    // gives the closing checks the number of the last frame played.
    CurrentFrame = Scenario.Frames;
    CheckAtAnyFrame();
    FinishRun();
    FResult Result;
    Result.Failures = Failures;
    // FinishRun has just recorded the summary, so the log's last line is the summary's text.
    Result.Summary = Log.GetLines().empty() ? std::string() : Log.GetLines().back().Text;
    Result.bTraceFailed = !Trace.IsGood();
    return Result;
}

// Building the game ----------------------------------------------------------------------------------------------

void FScenarioPlayer::BuildWorld()
{
    FGameHarness::FOptions Options;
    Options.WorldSettingsClass = Scenario.Stage.WorldSettingsClass;
    Options.GameModeClass = Scenario.Stage.GameModeClass;
    Options.FrameSeconds = Scenario.Step;
    // Play is held back until the initial players have joined; Harness->BeginPlay below starts it.
    Options.bBeginPlay = false;
    // The level's contents: built now and again in the level that each travel loads.
    Options.StageLoader = [this](UWorld& World) { LoadStage(World); };
    Harness = std::make_unique<FGameHarness>(Options);
    CurrentFrame = 0;
    // Binds to the game state before anyone joins, so that broadcasts caused by the joins are
    // recorded.
    FollowLevel();
    for (int32 Player = 0; Player < Scenario.InitialPlayers; ++Player)
    {
        JoinPlayer();
    }
    Harness->BeginPlay();
    BindNewPawns();
    // The match state is sampled by itself here, for the expectations of frame 0. Samples of pawns
    // and the camera begin with frame 1.
    SampleMatchState();
    CheckExpectations(0);
}

// Fills a level with the stage's settings, boxes, platforms, player starts and actors. It works
// only on the World it is given: during the first load Harness isn't set yet, and on a later
// travel it is the new level that must be filled.
void FScenarioPlayer::LoadStage(UWorld& World)
{
    if (Scenario.Stage.WorldSettingsProperties && World.GetWorldSettings())
    {
        Scenario.Library->WriteProperties(World.GetWorldSettings()->GetClass(), *Scenario.Stage.WorldSettingsProperties,
                                          World.GetWorldSettings());
    }
    for (const FStage::FBox& Box : Scenario.Stage.Boxes)
    {
        SpawnBox(World, Box);
    }
    for (const FStage::FPlatform& Platform : Scenario.Stage.Platforms)
    {
        SpawnPlatform(World, Platform);
    }
    for (const FStage::FPlayerStart& Start : Scenario.Stage.PlayerStarts)
    {
        World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), Start.Location, FRotator(0.0, Start.Yaw, 0.0));
    }
    // Clears the camera of the level before, so that a stage without one leaves it null. When
    // several are placed, the first in the stage's list is used.
    Camera = nullptr;
    for (const FStage::FActor& Placed : Scenario.Stage.Actors)
    {
        AActor* Actor = SpawnPlacedActor(World, Placed);
        if (!Camera && Actor)
        {
            Camera = Cast<AZVCameraActor>(Actor);
        }
    }
}

// Catches up with a level change by comparing the current game state and camera with those last
// seen. When neither has changed it does nothing, so it can run after each step without binding
// the game state twice.
void FScenarioPlayer::FollowLevel()
{
    UWorld* World = Harness->GetWorld();
    AGameStateBase* GameState = World->GetGameState();
    if (GameState && GameState != BoundGameState.Get())
    {
        BoundGameState = GameState;
        BindDelegates(GameState, "gameState");
    }
    // Also returns when there is no camera now and none before. A player who joins between two
    // camera changes isn't missed, because JoinPlayer sets that player's view itself.
    if (Camera == ViewCamera.Get())
    {
        return;
    }
    ViewCamera = Camera;
    for (int32 Player = 0; Player < Harness->GetNumLocalPlayers(); ++Player)
    {
        if (APlayerController* Controller = Harness->GetPlayerController(Player); Controller && Camera)
        {
            Controller->SetViewTarget(Camera);
        }
    }
}

void FScenarioPlayer::SpawnBox(UWorld& World, const FStage::FBox& Box)
{
    AActor* Owner = World.SpawnActor<AActor>(AActor::StaticClass(), Box.Center);
    UBoxComponent* Component = NewObject<UBoxComponent>(Owner);
    Component->SetBoxExtent(Box.Extent);
    Component->SetWorldLocation(Box.Center);
    Component->SetWorldRotation(FRotator(0.0, 0.0, Box.Roll));
    Component->Mobility = EComponentMobility::Static;
    // The component is given its extent, place and rotation first, then made the root, and
    // registered last, so it enters the world with its final shape.
    Owner->SetRootComponent(Component);
    Component->RegisterComponent();
}

void FScenarioPlayer::SpawnPlatform(UWorld& World, const FStage::FPlatform& Platform)
{
    const FStage::FBox& Box = Platform.Box;
    auto* Actor = World.SpawnActor<AMovingPlatform>(AMovingPlatform::StaticClass(), Box.Center,
                                                                   FRotator(0.0, 0.0, Box.Roll));
    Actor->GetBox()->SetBoxExtent(Box.Extent);
    // The path starts where the platform is placed: its centre, then the offsets in turn, round a loop.
    Actor->PathPoints.Add(Box.Center);
    for (const FVector& Offset : Platform.Path)
    {
        // Zero offsets at the head of the path are skipped, since the centre is already the first
        // point. With centre (0, 0, 100), the offsets (0, 0, 0) and (300, 0, 0) give the points
        // (0, 0, 100) and (300, 0, 100). A zero offset later on is kept: it is a return to the
        // centre.
        if (!Offset.IsZero() || Actor->PathPoints.Num() > 1)
        {
            Actor->PathPoints.Add(Box.Center + Offset);
        }
    }
    Actor->Speed = Platform.Speed;
    Actor->bLoop = true;
}

AActor* FScenarioPlayer::SpawnPlacedActor(UWorld& World, const FStage::FActor& Placed)
{
    FActorSpawnParameters Parameters;
    // Construction waits until FinishSpawning below, so that the tick flag and the placed
    // properties are already set when it runs.
    Parameters.bDeferConstruction = true;
    AActor* Actor = World.SpawnActor(Placed.Class, Placed.Location, Placed.Rotation, Parameters);
    if (!Actor)
    {
        return nullptr;
    }
    // Ticking is switched on for this one actor, as the nearest content class asks for it. The
    // flag is only ever raised here: content without bTick leaves the actor's own setting alone.
    if (const FContentClass* Content = Scenario.Library->FindNearestContentClass(Placed.Class); Content && Content->bTick)
    {
        Actor->PrimaryActorTick.bCanEverTick = true;
    }
    if (Placed.Properties)
    {
        Scenario.Library->WriteProperties(Placed.Class, *Placed.Properties, Actor);
    }
    World.FinishSpawning(Actor);
    return Actor;
}

void FScenarioPlayer::JoinPlayer()
{
    FString Error;
    // The number of players before the join is the index of the new one: with two players, 0 and
    // 1, the next is 2.
    const int32 Player = Harness->GetNumLocalPlayers();
    APlayerController* Controller = Harness->AddLocalPlayer(&Error);
    if (ULocalPlayer* LocalPlayer = Harness->GetLocalPlayer(Player))
    {
        LocalPlayer->ViewportSize = Scenario.Viewport;
    }
    if (Controller && Camera)
    {
        Controller->SetViewTarget(Camera);
    }
    // A refused login is recorded as well, with "accepted" false and the harness's error, and the
    // log turns it into a "refused" line.
    ordered_json Login = Frame("login");
    Login["player"] = Player;
    Login["accepted"] = Controller != nullptr;
    Login["error"] = Error.ToStd();
    Record(std::move(Login));
    // The login may already have given the player a pawn; binding now means that its broadcasts
    // are recorded before the next step.
    BindNewPawns();
}

void FScenarioPlayer::BindDelegates(UObject* Owner, const std::string& OwnerName)
{
    // Each class lists only its own properties, so walking up to the root finds inherited
    // delegates too, each of them once.
    for (const UStruct* Struct = Owner->GetClass(); Struct; Struct = Struct->GetSuperStruct())
    {
        for (const FProperty* Property : Struct->GetOwnProperties())
        {
            if (Property->Kind != EPropertyKind::MulticastInlineDelegate)
            {
                continue;
            }
            auto* Delegate = static_cast<FMulticastScriptDelegate*>(Property->ContainerPtrToValuePtr(static_cast<void*>(Owner)));
            const UFunction* Signature = Property->SignatureFunction;
            const std::string Name = Property->GetName().ToStd();
            // The names and the signature are captured by value, as they are needed long after
            // this function returns. CurrentFrame is read through the player at each broadcast, so
            // the record carries the frame of the broadcast and not that of the binding.
            const int32 Handle = Delegate->AddNative([this, OwnerName, Name, Signature](void* Parms) {
                ordered_json Broadcast = Frame("delegate");
                Broadcast["object"] = OwnerName;
                Broadcast["name"] = Name;
                Broadcast["params"] = ReadParams(Signature, Parms);
                // Kept for HasEvent before the next line moves the record away.
                Events.push_back({CurrentFrame, OwnerName, Name, Broadcast["params"]});
                Record(std::move(Broadcast));
            });
            // The delegate lies inside its owner's memory, so the weak pointer to the owner is
            // stored with it; FinishRun asks it before touching the delegate.
            DelegateBindings.push_back({FWeakObjectPtr(Owner), Delegate, Handle});
        }
    }
}

// Binds to pawns and input components not seen before. It runs after joins, after the start of
// play and after each step, so a pawn that replaces another is picked up too; the two lists of
// weak pointers keep anything from being bound twice.
void FScenarioPlayer::BindNewPawns()
{
    for (int32 Player = 0; Player < Harness->GetNumLocalPlayers(); ++Player)
    {
        auto* Character = Cast<ACharacter>(Harness->GetPawn(Player));
        if (!Character)
        {
            continue;
        }
        if (std::find(BoundPawns.begin(), BoundPawns.end(), FWeakObjectPtr(Character)) == BoundPawns.end())
        {
            BoundPawns.emplace_back(Character);
            if (UCharacterMovementComponent* Movement = Character->GetCharacterMovement())
            {
                BindDelegates(Movement, "pawn:" + std::to_string(Player) + ".CharacterMovement");
            }
        }
        // The input component is tracked apart from its pawn. A pawn may have none yet, in which
        // case a later call tries again, and a new component on a known pawn gets its own
        // bindings.
        auto* Input = Cast<UEnhancedInputComponent>(Character->InputComponent);
        const FContentClass* Content = Scenario.Library->FindNearestContentClass(Character->GetClass());
        if (!Input || !Content ||
            std::find(BoundInputComponents.begin(), BoundInputComponents.end(), FWeakObjectPtr(Input)) != BoundInputComponents.end())
        {
            continue;
        }
        BoundInputComponents.emplace_back(Input);
        for (const FContentClass::FInputBinding& Binding : Content->InputBindings)
        {
            const TWeakObjectPtr<ACharacter> Weak(Character);
            const FName FunctionName = Binding.Function;
            // Holds the character weakly, so the binding doesn't keep it alive, and looks the
            // function up by name at each trigger. The input value isn't passed on: the function
            // gets a parameter block with its starting values.
            Input->BindActionValueLambda(Binding.Action, Binding.TriggerEvent, [Weak, FunctionName](const FInputActionValue&) {
                if (ACharacter* Target = Weak.Get())
                {
                    if (UFunction* Function = Target->FindFunction(FunctionName))
                    {
                        FParameterBlock Parms(*Function);
                        Target->ProcessEvent(Function, Parms.Get());
                    }
                }
            });
        }
    }
}

// The frame ------------------------------------------------------------------------------------------------------

void FScenarioPlayer::RunActions(int32 FrameNumber, size_t& NextAction)
{
    // NextAction only moves forward, so the actions must be sorted by frame and start at frame 1
    // or later. An action whose frame has been passed would hold up all those after it. Several
    // actions of one frame run in their listed order.
    while (NextAction < Scenario.Actions.size() && Scenario.Actions[NextAction].Frame == FrameNumber)
    {
        RunAction(Scenario.Actions[NextAction++]);
    }
}

void FScenarioPlayer::RunAction(const FScenarioAction& Action)
{
    switch (Action.Kind)
    {
    case FScenarioAction::EKind::Key:
        if (Action.bAxis)
        {
            Harness->SetAxis(Action.Player, Action.Key, Action.AxisValue);
        }
        else if (Action.bDown)
        {
            Harness->PressKey(Action.Player, Action.Key);
        }
        else
        {
            Harness->ReleaseKey(Action.Player, Action.Key);
        }
        return;
    case FScenarioAction::EKind::Call:
        RunCall(Action);
        return;
    case FScenarioAction::EKind::Set:
        RunSet(Action);
        return;
    case FScenarioAction::EKind::Console:
    {
        FString Message;
        if (!IConsoleManager::Get().ProcessConsoleLine(FString(Action.ConsoleLine.c_str()), Message))
        {
            // A refused line is noted in the log but isn't counted as a failure, and the run goes
            // on.
            Log.Add(CurrentFrame, "console \"" + Action.ConsoleLine + "\" refused: " + Message.ToStd());
        }
        return;
    }
    case FScenarioAction::EKind::TimeDilation:
        Harness->GetWorld()->GetWorldSettings()->TimeDilation = Action.TimeDilation;
        return;
    case FScenarioAction::EKind::Join:
        JoinPlayer();
        return;
    }
}

void FScenarioPlayer::RunCall(const FScenarioAction& Action)
{
    UObject* Object = Find(Action.Object);
    UFunction* Function = Object ? Object->FindFunction(Action.Function) : nullptr;
    // Without the object there is no function either, so this one test covers both cases. A
    // skipped call leaves a log line and the run continues.
    if (!Function)
    {
        Log.Add(CurrentFrame, "call " + Action.Function.ToString().ToStd() + " skipped: there is no " + Action.Object.ToString());
        return;
    }
    FParameterBlock Parms(*Function);
    if (Action.Args)
    {
        // Each argument is found by its parameter's name, so their order doesn't matter, and
        // parameters not given keep the block's starting values. The function is called only when
        // all arguments fit; one that doesn't drops the whole call.
        for (const auto& [Name, Value] : Action.Args->Members())
        {
            const FProperty* Param = Function->FindPropertyByName(FName(Name.c_str()));
            if (!Param || !WriteInPlay(*Param, Value, Param->ContainerPtrToValuePtr(Parms.Get())))
            {
                Log.Add(CurrentFrame, "call " + Action.Function.ToString().ToStd() + " skipped: its argument " + Name +
                                          " does not fit " + Action.Object.ToString() + "'s function");
                return;
            }
        }
    }
    // Whatever the function writes back into the block is dropped with it when this method
    // returns.
    Object->ProcessEvent(Function, Parms.Get());
}

void FScenarioPlayer::RunSet(const FScenarioAction& Action)
{
    UObject* Object = Find(Action.Object);
    const FPropertyPath::FTarget Target = Action.Property->Find(Object);
    if (!Object || !Target.Property)
    {
        // The path gives its own reason when a part of it can't be found; a missing object is
        // reported by name.
        Log.Add(CurrentFrame, "set " + Action.Object.ToString() + "." + Action.Property->GetText() + " skipped: " +
                                  (Object ? Target.Problem : "there is no " + Action.Object.ToString()));
        return;
    }
    if (!WriteInPlay(*Target.Property, *Action.Value, Target.Value))
    {
        Log.Add(CurrentFrame, "set " + Action.Object.ToString() + "." + Action.Property->GetText() +
                                  " skipped: the value does not fit the property");
    }
}

bool FScenarioPlayer::WriteInPlay(const FProperty& Property, const FJsonCursor& Value, void* Target) const
{
    // Checked when loaded against the declared classes; an object of the game may still be of another class.
    try
    {
        // A trial with no target: a value that doesn't fit throws here, before anything is
        // written. The second call then writes for real, so a misfit in the middle of a structure
        // can't leave the property half changed.
        FPropertyValue::Write(Property, Value, nullptr, GetRuntimeResolver());
    }
    catch (const FLoadError&)
    {
        return false;
    }
    FPropertyValue::Write(Property, Value, Target, GetRuntimeResolver());
    return true;
}

void FScenarioPlayer::SampleFrame()
{
    SampleMatchState();
    // Cleared each frame, so that a player who has lost the pawn has no entry and CheckValue
    // reports that it doesn't exist, instead of comparing with an old sample.
    PawnSamples.clear();
    for (int32 Player = 0; Player < Harness->GetNumLocalPlayers(); ++Player)
    {
        const APawn* Pawn = Harness->GetPawn(Player);
        if (!Pawn)
        {
            continue;
        }
        const auto* Character = Cast<ACharacter>(Pawn);
        // A pawn that isn't a character has no movement component here; it is then sampled with
        // the mode "None" and the up direction (0, 0, 1).
        const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
        const auto* ZVMovement = Cast<UZVCharacterMovementComponent>(Movement);
        ordered_json Sample = Frame("pawn");
        Sample["player"] = Player;
        Sample["location"] = ToJson(Pawn->GetActorLocation());
        Sample["rotation"] = ToJson(Pawn->GetActorRotation());
        Sample["velocity"] = ToJson(Pawn->GetVelocity());
        Sample["mode"] = Movement ? ModeName(Movement->MovementMode) : "None";
        Sample["up"] = ToJson(ZVMovement ? ZVMovement->GetCharacterUpDirection() : FVector(0.0, 0.0, 1.0));
        // The copy for the expectations is taken before Record is handed the sample by move.
        PawnSamples[Player] = Sample;
        Record(std::move(Sample));
    }
    // Null stands for "no camera this frame", which CheckValue tests for.
    CameraSample = nullptr;
    if (IsValid(Camera))
    {
        ordered_json Sample = Frame("camera");
        Sample["location"] = ToJson(Camera->GetActorLocation());
        CameraSample = Sample;
        Record(std::move(Sample));
    }
}

// Records the match state only when it differs from the last one recorded. RecordEvent calls this
// in the middle of a frame and SampleFrame at its end, and the comparison keeps one change from
// being written twice.
void FScenarioPlayer::SampleMatchState()
{
    const ordered_json State = ReadReflected(Harness->GetWorld()->GetAuthGameMode(), "MatchState");
    // A game mode that is missing or has no such property reads as null, which isn't a string, so
    // nothing is recorded and the last known state stays.
    if (!State.is_string() || State.get<std::string>() == MatchState)
    {
        return;
    }
    MatchState = State.get<std::string>();
    ordered_json Change = Frame("matchState");
    Change["state"] = MatchState;
    const ordered_json Remaining = ReadReflected(Harness->GetWorld()->GetGameState(), "RemainingTime");
    // The time is left out when the game state has no such number, and the log line then shows the
    // state alone.
    if (Remaining.is_number())
    {
        Change["remainingTime"] = Remaining;
    }
    Record(std::move(Change));
}

void FScenarioPlayer::CheckExpectations(int32 FrameNumber)
{
    for (const FExpectation& Expectation : Scenario.Expectations)
    {
        // Expectations without a frame are left to CheckAtAnyFrame, once the run is over.
        if (!Expectation.Frame || *Expectation.Frame != FrameNumber)
        {
            continue;
        }
        switch (Expectation.Kind)
        {
        case FExpectation::EKind::MatchState:
            if (MatchState != Expectation.Text)
            {
                Fail(Expectation, "the match state is \"" + MatchState + "\", expected \"" + Expectation.Text + "\"");
            }
            break;
        case FExpectation::EKind::Event:
            // With a frame given, the event must have been raised in that very frame; an earlier
            // one doesn't count.
            if (!HasEvent(Expectation))
            {
                Fail(Expectation, "no such event was raised");
            }
            break;
        case FExpectation::EKind::Log:
            if (!Log.Contains(FrameNumber, Expectation.Text))
            {
                Fail(Expectation, "no such line in the log");
            }
            break;
        default:
            // The remaining kinds compare a value, either from this frame's samples or from a live
            // property. An empty problem means that it holds.
            if (const std::string Problem = CheckValue(Expectation); !Problem.empty())
            {
                Fail(Expectation, Problem);
            }
        }
    }
}

void FScenarioPlayer::CheckAtAnyFrame()
{
    for (const FExpectation& Expectation : Scenario.Expectations)
    {
        if (Expectation.Frame)
        {
            continue;
        }
        if (Expectation.Kind == FExpectation::EKind::Event && !HasEvent(Expectation))
        {
            Fail(Expectation, "no such event was raised in the run");
        }
        // The -1 makes Contains search the lines of all frames.
        if (Expectation.Kind == FExpectation::EKind::Log && !Log.Contains(-1, Expectation.Text))
        {
            Fail(Expectation, "no such line in the log of the run");
        }
    }
}

void FScenarioPlayer::FinishRun()
{
    UWorld* World = Harness->GetWorld();
    ordered_json Summary;
    Summary["type"] = "summary";
    Summary["frames"] = Scenario.Frames;
    Summary["matchState"] = MatchState;
    const ordered_json Scores = ReadReflected(World->GetGameState(), "TeamScores");
    // A missing or unreadable score list becomes an empty array, so the log prints "team scores
    // []".
    Summary["teamScores"] = Scores.is_array() ? Scores : ordered_json::array();
    ordered_json Players = ordered_json::array();
    for (int32 Player = 0; Player < Harness->GetNumLocalPlayers(); ++Player)
    {
        const APlayerController* Controller = Harness->GetPlayerController(Player);
        APlayerState* State = Controller ? Controller->PlayerState.Get() : nullptr;
        // A player without a player state is left out of the list; the others keep their own
        // index, so the numbers may have gaps.
        if (!State)
        {
            continue;
        }
        ordered_json Entry;
        Entry["player"] = Player;
        // These are looked up by name, so a player state without such a property gives null, which
        // the log prints as "null".
        Entry["team"] = ReadReflected(State, "TeamNum");
        Entry["kills"] = ReadReflected(State, "NumKills");
        Entry["deaths"] = ReadReflected(State, "NumDeaths");
        Players.push_back(Entry);
    }
    Summary["players"] = Players;
    Record(std::move(Summary));
    // The bound functions hold a pointer to this player, so they must be gone before it is. Only
    // owners still alive are touched, because a delegate's memory goes with its owner.
    for (const FDelegateBinding& Binding : DelegateBindings)
    {
        if (Binding.Owner.Get())
        {
            Binding.Delegate->RemoveNative(Binding.Handle);
        }
    }
    DelegateBindings.clear();
    // Recording ends before the console variables are restored, so events raised from here on
    // don't reach the trace or the log.
    Recorder.reset();
    for (const auto& [Variable, Value] : ConsoleValues)
    {
        Variable->Set(Value);
    }
}

// Expectations ---------------------------------------------------------------------------------------------------

std::string FScenarioPlayer::CheckValue(const FExpectation& Expectation) const
{
    const ordered_json Expected = ToOrdered(Expectation.Equals->Json());
    ordered_json Actual;
    if (Expectation.Kind == FExpectation::EKind::PawnState)
    {
        const bool bCamera = Expectation.Object->Kind == FObjectName::EKind::Camera;
        const auto Sample = PawnSamples.find(Expectation.Object->Player);
        // The camera's sample is kept apart from those of the pawns, so each is tested for absence
        // in its own way: a null value for the camera, a missing entry for a pawn.
        if (bCamera ? CameraSample.is_null() : Sample == PawnSamples.end())
        {
            return Expectation.Object->ToString() + " does not exist";
        }
        Actual = (bCamera ? CameraSample : Sample->second)[Expectation.PawnField];
    }
    else
    {
        UObject* Object = Find(*Expectation.Object);
        if (!Object)
        {
            return Expectation.Object->ToString() + " does not exist";
        }
        const FPropertyPath::FTarget Target = Expectation.Path->Find(Object);
        if (!Target.Property)
        {
            return Target.Problem;
        }
        // Object references are read as their names, so a scenario can expect "playerState:0"
        // where the property holds a pointer.
        Actual = FPropertyValue::Read(*Target.Property, Target.Value, [this](const UObject* Named) { return NameOf(Named); });
    }
    if (Matches(Expected, Actual, Expectation.Tolerance))
    {
        return std::string();
    }
    std::string Problem = "is " + FTraceWriter::ToLine(Actual) + ", expected " + FTraceWriter::ToLine(Expected);
    // The tolerance is named only when it isn't a plain zero; one given as an array is shown in
    // full.
    const bool bExact = Expectation.Tolerance.is_number() && Expectation.Tolerance.get<double>() == 0.0;
    return bExact ? Problem : Problem + " within " + Expectation.Tolerance.dump();
}

// Looks for a recorded event that meets all the conditions given. A condition left out accepts
// anything: no frame means any frame, no object means any source, and no parameters become an
// empty object, which Matches accepts for any event.
bool FScenarioPlayer::HasEvent(const FExpectation& Expectation) const
{
    const std::string Object = Expectation.Object ? Expectation.Object->ToString() : std::string();
    const ordered_json Params = Expectation.Params ? ToOrdered(Expectation.Params->Json()) : ordered_json::object();
    for (const FEventRecord& Event : Events)
    {
        // Parameters are compared without tolerance, but only those that the expectation names:
        // {"bIsWinner": true} matches an event that has other parameters as well.
        if ((!Expectation.Frame || Event.Frame == *Expectation.Frame) && Event.Name == Expectation.Text &&
            (Object.empty() || Event.Object == Object) && Matches(Params, Event.Params, nlohmann::json(0.0)))
        {
            return true;
        }
    }
    return false;
}

void FScenarioPlayer::Fail(const FExpectation& Expectation, const std::string& Problem)
{
    const std::string Where = Expectation.Where ? Expectation.Where->GetPointer() : std::string();
    const std::string Message = "expectation " + Where + " (" + Expectation.Describe() + ") failed at frame " +
                                std::to_string(CurrentFrame) + ": " + Problem;
    // Failures is what Play returns to its caller; the log line puts the same message in its place
    // among the frame's other lines.
    Failures.push_back(Message);
    Log.Add(CurrentFrame, Message);
}

// Names and records ----------------------------------------------------------------------------------------------

nlohmann::ordered_json FScenarioPlayer::Frame(const char* Type) const
{
    // Keys are written in the order they are added, so records made here start with the frame and
    // the type.
    ordered_json Record;
    Record["frame"] = CurrentFrame;
    Record["type"] = Type;
    return Record;
}

void FScenarioPlayer::Record(nlohmann::ordered_json Record)
{
    Trace.Write(Record);
    Log.OnRecord(Record);
}

void FScenarioPlayer::RecordEvent(UObject* Object, const UFunction* Function, const void* Parms)
{
    ordered_json Event = Frame("event");
    Event["object"] = NameOf(Object);
    Event["name"] = Function->GetName().ToStd();
    Event["params"] = ReadParams(Function, Parms);
    // The cast relies on the IsA test before it, as a function's outer need not be a class. The
    // flag marks classes made from blueprints; other events get no "body" key at all.
    if (Function->GetOuter() && Function->GetOuter()->IsA(UClass::StaticClass()) &&
        static_cast<const UClass*>(Function->GetOuter())->HasAnyClassFlags(CLASS_CompiledFromBlueprint))
    {
        Event["body"] = true; // content implements it
    }
    // The values are copied out here, before the record is moved away below.
    Events.push_back({CurrentFrame, Event["object"], Event["name"], Event["params"]});
    Record(std::move(Event));
    // Every change of the match state as it happens, also when two come in one frame.
    static const FName MatchStateSet("K2_OnSetMatchState");
    // (The harness is still being made while the first level loads.)
    if (Function->GetFName() == MatchStateSet && Harness && Object == Harness->GetWorld()->GetAuthGameMode())
    {
        // This record follows the event's own, so the trace shows the cause before the change. The
        // sample at the end of the frame then finds the state unchanged and adds nothing.
        SampleMatchState();
    }
}

nlohmann::ordered_json FScenarioPlayer::ReadParams(const UFunction* Function, const void* Parms) const
{
    ordered_json Params = ordered_json::object();
    // A null block gives an empty object, so an expectation without parameters still matches such
    // an event.
    if (!Function || !Parms)
    {
        return Params;
    }
    for (const FProperty* Param : Function->GetParams())
    {
        Params[Param->GetName().ToStd()] =
            FPropertyValue::Read(*Param, Param->ContainerPtrToValuePtr(Parms), [this](const UObject* Named) { return NameOf(Named); });
    }
    return Params;
}

// Reads a property by name without knowing the class. A null object or an unknown property gives
// JSON null, so callers test the result's type instead of checking the object first.
nlohmann::ordered_json FScenarioPlayer::ReadReflected(UObject* Object, const char* PropertyName) const
{
    const FProperty* Property = Object ? Object->GetClass()->FindPropertyByName(FName(PropertyName)) : nullptr;
    if (!Property)
    {
        return nullptr;
    }
    return FPropertyValue::Read(*Property, Property->ContainerPtrToValuePtr(static_cast<const void*>(Object)),
                                [this](const UObject* Named) { return NameOf(Named); });
}

std::string FScenarioPlayer::NameOf(const UObject* Object) const
{
    if (!Object)
    {
        return std::string();
    }
    // While the first level loads there is no harness to ask, so objects get a name from
    // OtherName. The fixed names are tried first on each call, so the same object is called
    // "gameMode", for example, once the harness is there.
    UWorld* World = Harness ? Harness->GetWorld() : nullptr;
    if (World)
    {
        for (int32 Player = 0; Player < Harness->GetNumLocalPlayers(); ++Player)
        {
            const APlayerController* Controller = Harness->GetPlayerController(Player);
            const std::string Index = std::to_string(Player);
            // Object isn't null here, so a player without a controller can't match by accident;
            // the tests that look inside the controller check for it first.
            if (Object == Controller)
            {
                return "controller:" + Index;
            }
            if (Controller && Object == Controller->GetPawn())
            {
                return "pawn:" + Index;
            }
            if (Controller && Object == Controller->PlayerState.Get())
            {
                return "playerState:" + Index;
            }
        }
        // A controller is in the world's list before its local player knows it (during its login).
        const auto& Controllers = World->GetPlayerControllerIterator();
        for (int32 Index = 0; Index < Controllers.Num(); ++Index)
        {
            if (Object == Controllers[Index].Get())
            {
                return "controller:" + std::to_string(Index);
            }
        }
        if (Object == World->GetAuthGameMode())
        {
            return "gameMode";
        }
        if (Object == World->GetGameState())
        {
            return "gameState";
        }
        if (Object == World->GetWorldSettings())
        {
            return "worldSettings";
        }
        if (Object == Camera)
        {
            return "camera";
        }
    }
    return OtherName(Object);
}

std::string FScenarioPlayer::OtherName(const UObject* Object) const
{
    // Named in the order this run meets them, so that a second run in the same process names them alike.
    const FWeakObjectPtr Weak(Object);
    for (const auto& [Known, Name] : OtherNames)
    {
        if (Known == Weak)
        {
            return Name;
        }
    }
    const std::string Class = Object->GetClass()->GetName().ToStd();
    // Numbers count up per class from zero: the first object of a class Foo is "Foo_0", the next
    // "Foo_1".
    std::string Name = Class + "_" + std::to_string(OtherNameCounts[Class]++);
    // Remembered so that the object keeps its name for the rest of the run, whichever record
    // mentions it next.
    OtherNames.emplace_back(Weak, Name);
    return Name;
}

// The way back from NameOf for the fixed names; names given by OtherName can't be looked up here.
// It needs the harness. Null means that the object doesn't exist at this moment, for example a
// player who hasn't joined or has no pawn, and callers must check for it.
UObject* FScenarioPlayer::Find(const FObjectName& Name) const
{
    UWorld* World = Harness->GetWorld();
    // The player number is used only for names that belong to a player.
    APlayerController* Controller = Name.IsOfPlayer() ? Harness->GetPlayerController(Name.Player) : nullptr;
    switch (Name.Kind)
    {
    case FObjectName::EKind::Pawn:
        return Controller ? Controller->GetPawn() : nullptr;
    case FObjectName::EKind::Controller:
        return Controller;
    case FObjectName::EKind::PlayerState:
        return Controller ? Controller->PlayerState.Get() : nullptr;
    case FObjectName::EKind::GameMode:
        return World->GetAuthGameMode();
    case FObjectName::EKind::GameState:
        return World->GetGameState();
    case FObjectName::EKind::WorldSettings:
        return World->GetWorldSettings();
    default:
        return IsValid(Camera) ? Camera : nullptr;
    }
}

FObjectResolver FScenarioPlayer::GetRuntimeResolver() const
{
    const FObjectResolver Content = Scenario.Library->GetResolver();
    // The resolver keeps a pointer to this player, so it must not outlive it; the content resolver
    // is held by value.
    return [this, Content](const std::string& Text) -> FResolvedObject {
        if (const std::optional<FObjectName> Name = FObjectName::Parse(Text))
        {
            // A name of the game's own form counts as resolved even when its object is null, so
            // "pawn:1" gives null while that player has no pawn. Only text that isn't such a name
            // goes on to the content.
            return {true, Find(*Name), ""};
        }
        return Content(Text);
    };
}
