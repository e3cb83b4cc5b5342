/*
 * Gives the actor a plain scene component as its root.
 */
#include "GameFramework/PlayerStart.h"

APlayerStart::APlayerStart(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
}
