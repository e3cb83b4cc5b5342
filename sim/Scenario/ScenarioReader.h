#pragma once

#include "Content/PropertyValue.h"
#include "Load/JsonCursor.h"
#include "Scenario/Scenario.h"

#include <string>

/** Loads a scenario file's parts in order, each step using what the earlier ones loaded; fails at the first
 *  fault with the file's place. */
class FScenarioReader
{
public:
    FScenarioReader(FScenario& InScenario, const FJsonCursor& InRoot) : Scenario(InScenario), Root(InRoot) {}

    /** First the default content, then the stage and its content, then the scenario's own parts. */
    void Read(const std::string& DefaultContentPath);

private:
    void ReadStep();
    void ReadFrames();
    void ReadClasses();
    void ReadPlayers();
    void CheckPlayerCount(const FJsonCursor& Json) const;
    void ReadViewport();
    /** A frame number, or seconds turned into the first frame that starts at or after them. */
    int32 ReadFrameNumber(const FJsonCursor& Json, int32 First) const;
    int32 ReadWhen(const FJsonCursor& Json, bool bRequired, int32 First) const;
    FObjectName ReadObjectName(const FJsonCursor& Json) const;
    void CheckPlayerIndex(const FJsonCursor& Json, int32 Player) const;
    /** Object names stand for objects of the game, which exist only in play; their classes are checked now. */
    FObjectResolver GameObjectResolver(const FProperty& Expected) const;
    void ReadAction(const FJsonCursor& Json);
    void ReadKeyAction(const FJsonCursor& Json, FScenarioAction& Action) const;
    void ReadCall(const FJsonCursor& Json, FScenarioAction& Action) const;
    void ReadSet(const FJsonCursor& Json, FScenarioAction& Action) const;
    static void ReadConsole(const FJsonCursor& Json, FScenarioAction& Action);
    void ReadExpectation(const FJsonCursor& Json);
    void ReadValueExpectation(const FJsonCursor& Json, FExpectation& Expectation) const;
    static void CheckKeysOfKind(const FJsonCursor& Json, FExpectation::EKind Kind);

    FScenario& Scenario;
    FJsonCursor Root;
};
