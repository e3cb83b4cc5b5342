#pragma once

#include "CoreMinimal.h"
#include "Delegates/DelegateCombinations.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectInitializer.h"
#include "UObject/ObjectPtr.h"

#include "ReflectionProbe.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FProbeScoresSignature, const TArray<int32>&, Scores);

/** A structure with a scalar and a name, for structure and array-of-structure properties. */
USTRUCT()
struct FProbeEntry
{
    GENERATED_BODY()

    UPROPERTY()
    int32 Value = 0;

    UPROPERTY()
    FName Label;
};

/** A reflected class with one member of each property kind and one function of each kind. */
UCLASS()
class UReflectionProbe : public UObject
{
    GENERATED_BODY()

public:
    UReflectionProbe(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    UPROPERTY(EditAnywhere)
    bool bFlag = false;

    UPROPERTY(EditAnywhere)
    int32 Count = 3;

    UPROPERTY(EditAnywhere)
    float Speed = 1.5f;

    UPROPERTY()
    FName Tag;

    UPROPERTY()
    FString Text;

    UPROPERTY()
    FVector Offset;

    UPROPERTY()
    TObjectPtr<UObject> Target;

    UPROPERTY()
    TArray<int32> Numbers;

    UPROPERTY()
    TArray<FProbeEntry> Entries;

    UPROPERTY()
    TSubclassOf<UObject> Kind;

    UPROPERTY(BlueprintAssignable)
    FProbeScoresSignature OnScores;

    UFUNCTION(BlueprintCallable)
    int32 AddNumbers(int32 A, int32 B);

    UFUNCTION(BlueprintCallable)
    virtual FString Describe(const FString& Prefix) const;

    UFUNCTION(BlueprintImplementableEvent)
    void OnPoked(int32 Times);

    UFUNCTION(BlueprintNativeEvent)
    int32 Score(int32 Base);
    virtual int32 Score_Implementation(int32 Base);

    UFUNCTION(Client, Reliable)
    void Client_Ping(int32 Value);
    virtual void Client_Ping_Implementation(int32 Value);

    /** Bound by name to delegates in tests: records what it receives. */
    UFUNCTION()
    void RecordScores(const TArray<int32>& Scores);

    TArray<TArray<int32>> ReceivedScores;
    int32 LastPing = -1;
    int32 UnreflectedValue; // left to the engine's zeroed memory
};

/** Overrides a virtual reflected function, to show that calls by reflection dispatch virtually. */
UCLASS()
class UReflectionProbeChild : public UReflectionProbe
{
    GENERATED_BODY()

public:
    UReflectionProbeChild(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    FString Describe(const FString& Prefix) const override;
};
