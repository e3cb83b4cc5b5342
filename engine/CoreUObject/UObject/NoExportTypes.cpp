/*
 * Describes six engine value types to the reflection system by hand-written field tables. Each Get
 * owns a static slot and a static table, and passes both to MakeBaseStructure, which builds the
 * parameters and has ConstructUScriptStruct work on the slot. A table must follow its C++ type: a
 * member without a row is not described.
 */
#include "UObject/NoExportTypes.h"

#include "UObject/CodeGen.h"

#include <cstddef>

#include "UObject/UObjectGlobals.h"

namespace
{
using UE::CodeGen::FPropertyParams;

using UE::CodeGen::EditableField;

// N is deduced from the table, so the field count passed on follows the rows. T must be the type
// whose offsets the table holds, because the structure's operations are made from T.
template <typename T, SIZE_T N>
UScriptStruct* MakeBaseStructure(UScriptStruct*& Slot, const char* Name, const FPropertyParams (&Fields)[N])
{
    const UE::CodeGen::FStructParams Params{&GetCoreUObjectPackage, Name, nullptr, &UScriptStruct::MakeCppStructOps<T>,
                                            Fields, static_cast<int32>(N)};
    UE::CodeGen::ConstructUScriptStruct(Slot, Params);
    return Slot;
}

// One token gives both the name and the offset, so the two cannot drift apart. The size is fixed
// at that of a double, so Member must be one.
#define ZV_DOUBLE_FIELD(Type, Member) \
    EditableField(#Member, "double", EPropertyKind::Double, offsetof(Type, Member), sizeof(double))
} // namespace

UScriptStruct* TBaseStructure<FVector>::Get()
{
    static UScriptStruct* Slot = nullptr;
    static const FPropertyParams Fields[] = {ZV_DOUBLE_FIELD(FVector, X), ZV_DOUBLE_FIELD(FVector, Y),
                                             ZV_DOUBLE_FIELD(FVector, Z)};
    return MakeBaseStructure<FVector>(Slot, "Vector", Fields);
}

UScriptStruct* TBaseStructure<FVector2D>::Get()
{
    static UScriptStruct* Slot = nullptr;
    static const FPropertyParams Fields[] = {ZV_DOUBLE_FIELD(FVector2D, X), ZV_DOUBLE_FIELD(FVector2D, Y)};
    return MakeBaseStructure<FVector2D>(Slot, "Vector2D", Fields);
}

UScriptStruct* TBaseStructure<FRotator>::Get()
{
    static UScriptStruct* Slot = nullptr;
    static const FPropertyParams Fields[] = {ZV_DOUBLE_FIELD(FRotator, Pitch), ZV_DOUBLE_FIELD(FRotator, Yaw),
                                             ZV_DOUBLE_FIELD(FRotator, Roll)};
    return MakeBaseStructure<FRotator>(Slot, "Rotator", Fields);
}

UScriptStruct* TBaseStructure<FQuat>::Get()
{
    static UScriptStruct* Slot = nullptr;
    static const FPropertyParams Fields[] = {ZV_DOUBLE_FIELD(FQuat, X), ZV_DOUBLE_FIELD(FQuat, Y),
                                             ZV_DOUBLE_FIELD(FQuat, Z), ZV_DOUBLE_FIELD(FQuat, W)};
    return MakeBaseStructure<FQuat>(Slot, "Quat", Fields);
}

UScriptStruct* TBaseStructure<FBox2D>::Get()
{
    static UScriptStruct* Slot = nullptr;
    // The getter of the nested structure is passed by address and not called here, so filling this
    // table does not itself construct the FVector2D structure.
    static const FPropertyParams Fields[] = {
        EditableField("Min", "FVector2D", EPropertyKind::Struct, offsetof(FBox2D, Min), sizeof(FVector2D),
                      &TBaseStructure<FVector2D>::Get),
        EditableField("Max", "FVector2D", EPropertyKind::Struct, offsetof(FBox2D, Max), sizeof(FVector2D),
                      &TBaseStructure<FVector2D>::Get),
        EditableField("bIsValid", "bool", EPropertyKind::Bool, offsetof(FBox2D, bIsValid), sizeof(bool))};
    return MakeBaseStructure<FBox2D>(Slot, "Box2D", Fields);
}

UScriptStruct* TBaseStructure<FIntPoint>::Get()
{
    static UScriptStruct* Slot = nullptr;
    // These members are int32, so the rows are written out instead of using the double macro.
    static const FPropertyParams Fields[] = {
        EditableField("X", "int32", EPropertyKind::Int, offsetof(FIntPoint, X), sizeof(int32)),
        EditableField("Y", "int32", EPropertyKind::Int, offsetof(FIntPoint, Y), sizeof(int32))};
    return MakeBaseStructure<FIntPoint>(Slot, "IntPoint", Fields);
}
