#pragma once

#include "Content/ContentLibrary.h"
#include "Content/PropertyPath.h"
#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Load/JsonCursor.h"
#include "Scenario/ObjectName.h"
#include "Stage/Stage.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UClass;

/** What a scenario does at one frame, before the frame's input and ticks. */
struct FScenarioAction
{
    enum class EKind : uint8
    {
        Key,          // a local player's key down or up, or an axis value
        Call,         // a reflected function of an object, with arguments by parameter name
        Set,          // a reflected property of an object, as content writes it
        Console,      // a console line
        TimeDilation, // the world's time dilation
        Join,         // a new local player
    };

    EKind Kind = EKind::Join;
    int32 Frame = 1;
    std::optional<FJsonCursor> Where;

    int32 Player = -1;
    FKey Key;
    bool bDown = false;
    bool bAxis = false;
    float AxisValue = 0.f;

    FObjectName Object;
    FName Function;
    std::optional<FJsonCursor> Args;
    std::optional<FPropertyPath> Property;
    std::optional<FJsonCursor> Value;

    std::string ConsoleLine;
    float TimeDilation = 1.f;
};

/** What a scenario expects, at a frame (after its trace records) or, for events and log lines, at any. */
struct FExpectation
{
    enum class EKind : uint8
    {
        Property,   // a reflected property's value
        PawnState,  // a pawn's location, rotation, velocity, mode or up, or the camera's location, as sampled
        MatchState, // the match state
        Event,      // an event or delegate raised, of an object, with parameters
        Log,        // a line of the match log that contains the text
    };

    EKind Kind = EKind::Property;
    std::optional<int32> Frame;
    std::optional<FJsonCursor> Where;
    std::optional<FObjectName> Object;
    std::optional<FPropertyPath> Path;
    std::string PawnField;
    std::optional<FJsonCursor> Equals;
    /** A number for every component, or an array of them matching the expected value's shape. */
    nlohmann::json Tolerance = 0.0;
    std::string Text; // the match state, the event's name or the log text
    std::optional<FJsonCursor> Params;

    /** "pawn:0.location", "matchState", "event OnKill", "log ..." for messages. */
    std::string Describe() const;
};

/**
 * A scenario with everything it plays: its content, its stage, the players, the frame step and count, actions
 * and expectations. It is loaded whole or not at all.
 */
struct FScenario
{
    static constexpr float DefaultStep = 1.f / 60.f;
    /** About half an hour at the default step: more than any scenario needs, and a bound for a corrupted file. */
    static constexpr int32 MaxFrames = 100000;

    /** Loads a scenario: first the default content, then its stage and the stage's content. */
    static std::unique_ptr<FScenario> Load(const std::string& Path, const std::string& DefaultContentPath);

    /** The class an object name stands for in this scenario's game. */
    UClass* ClassOf(const FObjectName& Name) const;
    /** The number of local players that join in the whole run. */
    int32 GetNumPlayers() const { return InitialPlayers + NumJoins; }

    std::string Path;
    std::string Description;
    std::unique_ptr<FContentLibrary> Library;
    FStage Stage;
    float Step = DefaultStep;
    int32 Frames = 0;
    /** Players who join before play begins. */
    int32 InitialPlayers = 0;
    /** Players who join later, each by a join action. */
    int32 NumJoins = 0;
    FIntPoint Viewport = FIntPoint(1920, 1080);
    std::vector<FScenarioAction> Actions; // in frame order, file order within a frame
    std::vector<FExpectation> Expectations;

    struct FClasses
    {
        UClass* Pawn = nullptr;
        UClass* Controller = nullptr;
        UClass* PlayerState = nullptr;
        UClass* GameState = nullptr;
    } Classes;
};
