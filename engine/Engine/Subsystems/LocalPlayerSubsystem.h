#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "LocalPlayerSubsystem.generated.h"

class ULocalPlayer;

/** A service that lives as long as its local player; made on the first request for its class. */
UCLASS(Abstract)
class ULocalPlayerSubsystem : public UObject
{
    GENERATED_BODY()

public:
    ULocalPlayerSubsystem(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** Called once, right after the subsystem is made. */
    virtual void Initialize() {}
    ULocalPlayer* GetLocalPlayer() const;
};
