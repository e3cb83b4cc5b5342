/*
 * Construction only hands the initializer to the base, as the session adds no fields to set up.
 */
#include "GameFramework/GameSession.h"

AGameSession::AGameSession(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}
