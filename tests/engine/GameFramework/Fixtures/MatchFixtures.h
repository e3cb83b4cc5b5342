#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

#include "MatchFixtures.generated.h"

/** A match game mode that refuses every joining player with RefusalText while that is not empty. */
UCLASS()
class ARefusingGameMode : public AGameMode
{
    GENERATED_BODY()

public:
    ARefusingGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void PreLogin(const FString& Options, const FString& Address, const FUniqueNetIdRepl& UniqueId,
                  FString& ErrorMessage) override;

    /** Shared by every instance, so that a test can set it before the game mode exists. */
    static FString RefusalText;
};

/** A player controller that asks to be restarted when its respawn delay has passed, and records the client's
 *  end-of-game calls. */
UCLASS()
class ARespawningPlayerController : public APlayerController
{
    GENERATED_BODY()

public:
    ARespawningPlayerController(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    void UnFreeze() override;
    void ClientGameEnded_Implementation(AActor* EndGameFocus, bool bIsWinner) override;

    int32 NumUnFreezes = 0;
    int32 NumGameEnded = 0;
    bool bLastIsWinner = false;
    float LastUnFreezeTime = -1.f;
};

/** A pawn whose collision is a box of 40 x 40 x 40 half extents, for tests of where pawns may start. */
UCLASS()
class ABoxPawn : public APawn
{
    GENERATED_BODY()

public:
    ABoxPawn(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
