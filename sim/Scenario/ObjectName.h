#pragma once

#include "CoreMinimal.h"

#include <optional>
#include <string>

/** How scenarios and the trace name the game's objects: "pawn:0", "controller:1", "playerState:0", "gameMode",
 *  "gameState", "worldSettings", "camera" (the stage camera). */
struct FObjectName
{
    enum class EKind : uint8
    {
        Pawn,
        Controller,
        PlayerState,
        GameMode,
        GameState,
        WorldSettings,
        Camera,
    };

    EKind Kind = EKind::GameMode;
    int32 Player = -1; // the local player's index, for the three kinds of a player

    /** The name parsed; nothing for a text that names no object. */
    static std::optional<FObjectName> Parse(const std::string& Text);
    bool IsOfPlayer() const { return Player >= 0; }
    std::string ToString() const;
};
