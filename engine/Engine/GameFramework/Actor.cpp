#include "GameFramework/Actor.h"

AActor::AActor(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
