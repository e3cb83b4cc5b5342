/*
 * Describes FHitResult to the reflection system through a table of selected members, and keeps the
 * resulting struct in a static slot. Members missing from the table are not described by it.
 */
#include "Engine/HitResultStructure.h"

#include "UObject/CodeGen.h"

#include <cstddef>

UPackage* Z_Construct_UPackage__Script_Engine();

namespace
{
using UE::CodeGen::FPropertyParams;

using UE::CodeGen::EditableField;

// Name, offset and size all come from the one Member token, so they cannot disagree; the type
// string and kind are given by hand and must match the member's declaration.
#define ZV_HIT_FIELD(Member, CPPType, Kind) \
    EditableField(#Member, CPPType, Kind, offsetof(FHitResult, Member), sizeof(FHitResult::Member))
// Passes the getter of FVector's own struct as a function pointer, without calling it here.
#define ZV_HIT_VECTOR(Member) \
    EditableField(#Member, "FVector", EPropertyKind::Struct, offsetof(FHitResult, Member), sizeof(FVector), \
                  &TBaseStructure<FVector>::Get)
} // namespace

UScriptStruct* TBaseStructure<FHitResult>::Get()
{
    static UScriptStruct* Slot = nullptr;
    // The fields that content reads of a hit.
    static const FPropertyParams Fields[] = {
        ZV_HIT_FIELD(bBlockingHit, "bool", EPropertyKind::Bool),
        ZV_HIT_FIELD(bStartPenetrating, "bool", EPropertyKind::Bool),
        ZV_HIT_FIELD(Time, "float", EPropertyKind::Float),
        ZV_HIT_FIELD(Distance, "float", EPropertyKind::Float),
        ZV_HIT_VECTOR(Location),
        ZV_HIT_VECTOR(ImpactPoint),
        ZV_HIT_VECTOR(Normal),
        ZV_HIT_VECTOR(ImpactNormal),
        ZV_HIT_VECTOR(TraceStart),
        ZV_HIT_VECTOR(TraceEnd),
    };
    // The count is taken from the array, so a new row needs no other change.
    const UE::CodeGen::FStructParams Params{&Z_Construct_UPackage__Script_Engine, "HitResult", nullptr,
                                            &UScriptStruct::MakeCppStructOps<FHitResult>, Fields,
                                            static_cast<int32>(std::size(Fields))};
    UE::CodeGen::ConstructUScriptStruct(Slot, Params);
    return Slot;
}
