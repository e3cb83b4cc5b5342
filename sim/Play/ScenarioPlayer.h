#pragma once

#include "Play/MatchLog.h"
#include "Play/TraceWriter.h"
#include "Scenario/Scenario.h"
#include "UObject/WeakObjectPtr.h"

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class AActor;
class AZVCameraActor;
class FEventRecorder;
class FGameHarness;
class IConsoleVariable;
class FMulticastScriptDelegate;
class FProperty;
class UObject;
class UWorld;

/**
 * Plays a loaded scenario on the engine's game harness, frame by frame at its fixed step. Frame N covers the
 * time from (N-1) x step to N x step: its actions run first, then the world's frame (player input, actor ticks
 * with controllers first and the stage camera last, timers), then its trace records and expectations.
 */
class FScenarioPlayer
{
public:
    struct FResult
    {
        std::vector<std::string> Failures; // failed expectations, in the order they were found
        std::string Summary;               // the log's closing line
        bool bTraceFailed = false;         // a write of the trace failed
    };

    /** Trace and Log may be null: nothing is written there. */
    FScenarioPlayer(const FScenario& InScenario, std::ostream* Trace, std::ostream* Log);
    ~FScenarioPlayer();

    FResult Play();

    const FMatchLog& GetLog() const { return Log; }

private:
    struct FEventRecord
    {
        int32 Frame;
        std::string Object;
        std::string Name;
        nlohmann::ordered_json Params;
    };
    struct FDelegateBinding
    {
        FWeakObjectPtr Owner;
        FMulticastScriptDelegate* Delegate;
        int32 Handle;
    };

    // Building the game.
    void BuildWorld();
    /** Builds the stage's contents into a level: the first one and each one that a travel loads. */
    void LoadStage(UWorld& World);
    /** After a travel: binds the new game state and makes the new stage camera every player's view. */
    void FollowLevel();
    static void SpawnBox(UWorld& World, const FStage::FBox& Box);
    static void SpawnPlatform(UWorld& World, const FStage::FPlatform& Platform);
    AActor* SpawnPlacedActor(UWorld& World, const FStage::FActor& Placed);
    void JoinPlayer();
    void BindDelegates(UObject* Owner, const std::string& OwnerName);
    void BindNewPawns();

    // The frame.
    void RunActions(int32 Frame, size_t& NextAction);
    void RunAction(const FScenarioAction& Action);
    void RunCall(const FScenarioAction& Action);
    void RunSet(const FScenarioAction& Action);
    /** Writes a value during play; false, with nothing written, when it does not fit. */
    bool WriteInPlay(const FProperty& Property, const FJsonCursor& Value, void* Target) const;
    void SampleFrame();
    void SampleMatchState();
    void CheckExpectations(int32 Frame);
    void CheckAtAnyFrame();
    void FinishRun();

    // Expectations.
    std::string CheckValue(const FExpectation& Expectation) const;
    bool HasEvent(const FExpectation& Expectation) const;
    void Fail(const FExpectation& Expectation, const std::string& Problem);

    // Names and records.
    void Record(nlohmann::ordered_json Record);
    void RecordEvent(UObject* Object, const UFunction* Function, const void* Parms);
    std::string NameOf(const UObject* Object) const;
    /** An object that scenarios cannot name: its class and its number among those of its class in this run. */
    std::string OtherName(const UObject* Object) const;
    UObject* Find(const FObjectName& Name) const;
    FObjectResolver GetRuntimeResolver() const;
    nlohmann::ordered_json ReadParams(const UFunction* Function, const void* Parms) const;
    nlohmann::ordered_json ReadReflected(UObject* Object, const char* PropertyName) const;
    nlohmann::ordered_json Frame(const char* Type) const;

    const FScenario& Scenario;
    FTraceWriter Trace;
    FMatchLog Log;
    std::unique_ptr<FGameHarness> Harness;
    std::unique_ptr<FEventRecorder> Recorder;
    AZVCameraActor* Camera = nullptr;
    FWeakObjectPtr ViewCamera;     // the camera that the players view
    FWeakObjectPtr BoundGameState; // the game state whose delegates are bound
    int32 CurrentFrame = 0;
    std::string MatchState;
    std::vector<FEventRecord> Events;
    std::vector<FDelegateBinding> DelegateBindings;
    std::vector<FWeakObjectPtr> BoundPawns;
    std::vector<FWeakObjectPtr> BoundInputComponents;
    std::map<int32, nlohmann::ordered_json> PawnSamples;
    nlohmann::ordered_json CameraSample;
    std::vector<std::pair<IConsoleVariable*, FString>> ConsoleValues; // restored when the run ends
    std::vector<std::string> Failures;
    mutable std::vector<std::pair<FWeakObjectPtr, std::string>> OtherNames;
    mutable std::map<std::string, int32> OtherNameCounts;
};
