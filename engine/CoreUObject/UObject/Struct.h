#pragma once

#include "Containers/Array.h"
#include "UObject/Field.h"
#include "UObject/Property.h"

/** A reflected type with properties: the base of classes, structures and functions. */
class UStruct : public UField
{
public:
    using Super = UField;
    using ThisClass = UStruct;
    static UClass* StaticClass();

    ~UStruct() override;

    UStruct* GetSuperStruct() const { return SuperStruct; }
    bool IsChildOf(const UStruct* SomeBase) const;

    /** This struct's own properties, in declaration order. */
    const TArray<FProperty*>& GetOwnProperties() const { return Properties; }
    /** A property of this struct or of its supers, or null. */
    FProperty* FindPropertyByName(FName Name) const;

    int32 GetPropertiesSize() const { return PropertiesSize; }
    int32 GetMinAlignment() const { return MinAlignment; }

    // Filled once by the type's construction.
    UStruct* SuperStruct = nullptr;
    TArray<FProperty*> Properties; // owned by this struct unless bBorrowsProperties
    /** The properties belong to another struct: a content body shares the parameters of its event. */
    bool bBorrowsProperties = false;
    int32 PropertiesSize = 0;
    int32 MinAlignment = 1;
};
