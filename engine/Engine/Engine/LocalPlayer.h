#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"

#include "LocalPlayer.generated.h"

class APlayerController;
class ULocalPlayerSubsystem;

/** A player at this machine: its controller index and its subsystems. */
UCLASS()
class ULocalPlayer : public UObject
{
    GENERATED_BODY()

public:
    ULocalPlayer(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    /** The subsystem of that class, made on first request; null for a class that is not a subsystem. */
    ULocalPlayerSubsystem* GetSubsystemBase(UClass* SubsystemClass);
    template <typename T>
    T* GetSubsystem()
    {
        return static_cast<T*>(GetSubsystemBase(T::StaticClass()));
    }
    template <typename T>
    static T* GetSubsystem(ULocalPlayer* LocalPlayer)
    {
        return LocalPlayer ? LocalPlayer->GetSubsystem<T>() : nullptr;
    }

    int32 GetControllerId() const { return ControllerId; }
    void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }

    /** The controller index of this player: 0 for the first local player, 1 for the second... */
    int32 ControllerId = 0;
    /** The controller of this player in the current world. */
    APlayerController* PlayerController = nullptr;
    /** The size of this player's screen, pixels; (0, 0) means no viewport. The runner or a test gives it its
     *  screen: nothing here opens one. */
    FIntPoint ViewportSize = FIntPoint(0, 0);

private:
    TArray<ULocalPlayerSubsystem*> Subsystems;
};
