#pragma once

#include "CoreMinimal.h"
#include "Load/JsonCursor.h"

#include <optional>
#include <string>
#include <vector>

class FContentLibrary;
class UClass;

/** A stage as its file gives it: geometry, player starts, world settings, placed actors and the game mode. */
struct FStage
{
    /** A box turned about the depth axis (X) by Roll degrees; Extent holds half sizes, world units. */
    struct FBox
    {
        FVector Center;
        FVector Extent;
        double Roll = 0.0;
    };
    /** A box that travels round a loop of offsets from its centre at Speed, world units per second. */
    struct FPlatform
    {
        FBox Box;
        std::vector<FVector> Path;
        float Speed = 100.f;
    };
    struct FPlayerStart
    {
        FVector Location;
        double Yaw = 0.0;
    };
    /** An actor placed in the stage, with values set on that instance. */
    struct FActor
    {
        UClass* Class = nullptr;
        FVector Location;
        FRotator Rotation;
        std::optional<FJsonCursor> Properties;
    };

    /** Loads the stage file; its content files join Library first. Fails with the file's place. */
    static FStage Load(const std::string& Path, FContentLibrary& Library);

    std::string Path;
    std::vector<FBox> Boxes;
    std::vector<FPlatform> Platforms;
    std::vector<FPlayerStart> PlayerStarts;
    UClass* WorldSettingsClass = nullptr;
    std::optional<FJsonCursor> WorldSettingsProperties;
    std::vector<FActor> Actors;
    UClass* GameModeClass = nullptr;
    /** The first placed actor of the stage camera's class, or null. */
    UClass* CameraClass = nullptr;
};
