#pragma once

#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "EnhancedPlayerInput.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"
#include "InputTriggers.h"
#include "UObject/CodeGen.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

/** An object whose member functions are bound in tests. Its class is registered by hand, as generated code
 *  would, because test headers are not reflected. */
class UTestInputHandler : public UObject
{
public:
    explicit UTestInputHandler(const FObjectInitializer& ObjectInitializer) : UObject(ObjectInitializer) {}

    static UClass* StaticClass()
    {
        static UClass* Class = nullptr;
        static const UE::CodeGen::FClassParams Params = {
            &GetTransientPackage, "TestInputHandler", nullptr, &UE::CodeGen::ConstructObject<UTestInputHandler>,
            &UObject::StaticClass, &UObject::StaticClass, sizeof(UTestInputHandler), alignof(UTestInputHandler),
            CLASS_None, nullptr, 0, nullptr, 0};
        UE::CodeGen::ConstructUClass(Class, Params);
        return Class;
    }

    void OnValue(const FInputActionValue& Value) { Values.Add(Value); }
    void OnNothing() { ++Calls; }
    void OnInstance(const FInputActionInstance& Instance) { Events.Add(Instance.GetTriggerEvent()); }
    void OnValueWithPayload(const FInputActionValue& Value, int32 Payload) { Payloads.Add(Payload * Value.Get<float>()); }

    TArray<FInputActionValue> Values;
    TArray<ETriggerEvent> Events;
    TArray<float> Payloads;
    int32 Calls = 0;
};

/** A player input with its subsystem, and the assets tests map keys with. */
class FEnhancedInputFixture : public ::testing::Test
{
protected:
    void SetUp() override { MakePlayer(); }

    /** A fresh player input and subsystem, for each case of a table. */
    void MakePlayer()
    {
        PlayerInput = NewObject<UEnhancedPlayerInput>();
        Subsystem = NewObject<UEnhancedInputLocalPlayerSubsystem>();
        Subsystem->SetPlayerInput(PlayerInput);
    }

    static UInputAction* MakeAction(EInputActionValueType ValueType = EInputActionValueType::Boolean)
    {
        UInputAction* Action = NewObject<UInputAction>();
        Action->ValueType = ValueType;
        return Action;
    }

    static UInputMappingContext* MakeContext() { return NewObject<UInputMappingContext>(); }

    /** A context mapping each key to the action, applied at the priority. */
    UInputMappingContext* ApplyContext(const UInputAction* Action, std::initializer_list<FKey> Keys, int32 Priority = 0)
    {
        UInputMappingContext* Context = MakeContext();
        for (const FKey& Key : Keys)
        {
            Context->MapKey(Action, Key);
        }
        Subsystem->AddMappingContext(Context, Priority);
        return Context;
    }

    /** One frame of input through the component stack. */
    void Tick(bool bGamePaused = false) { PlayerInput->ProcessInputStack(Stack, 1.0f / 60.0f, bGamePaused); }

    ETriggerEvent EventOf(const UInputAction* Action) const { return PlayerInput->GetActionTriggerEvent(Action); }

    UEnhancedPlayerInput* PlayerInput = nullptr;
    UEnhancedInputLocalPlayerSubsystem* Subsystem = nullptr;
    TArray<UInputComponent*> Stack;
};

constexpr ETriggerEvent StartedTriggered = ETriggerEvent::Started | ETriggerEvent::Triggered;
constexpr ETriggerEvent StartedOngoing = ETriggerEvent::Started | ETriggerEvent::Ongoing;

/** Events print as their bits, for readable failures. */
inline void PrintTo(ETriggerEvent Event, std::ostream* Out)
{
    *Out << "ETriggerEvent(" << static_cast<int>(Event) << ")";
}
