/*
 * Gives engine objects their identity, runs reflected calls on them and builds the engine's own
 * classes by hand. Each UObject constructor takes its base fields from the current initializer if
 * that is meant for it, then claims a slot in the object array. Objects made during bootstrap find
 * no such record and are completed by InitIntrinsicObject. The StaticClass getters and
 * GetCoreUObjectPackage call one another while the first classes are being made, so each stores
 * its pointer before it asks for anything else.
 */
#include "UObject/Object.h"

#include "UObject/Class.h"
#include "UObject/UObjectAllocator.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <cstdio>
#include <new>

UObject::UObject()
{
    InitFromInitializer();
}

UObject::UObject(const FObjectInitializer&)
{
    InitFromInitializer();
}

UObject::~UObject() = default;

void* UObject::operator new(std::size_t Size)
{
    return FUObjectAllocator::AllocateUObject(Size, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* UObject::operator new(std::size_t Size, std::align_val_t Alignment)
{
    return FUObjectAllocator::AllocateUObject(Size, static_cast<SIZE_T>(Alignment));
}

void UObject::operator delete(void* Memory)
{
    // The alignment must be the one the matching operator new passed. The language picks the
    // align_val_t pair for types aligned more strictly than this default.
    FUObjectAllocator::FreeUObject(Memory, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void UObject::operator delete(void* Memory, std::align_val_t Alignment)
{
    FUObjectAllocator::FreeUObject(Memory, static_cast<SIZE_T>(Alignment));
}

void UObject::InitFromInitializer()
{
    // NewObject records the new object before running its constructor; objects made by the engine's own
    // bootstrap have no record and get their fields from InitIntrinsicObject.
    const FObjectInitializer* Initializer = FObjectInitializer::GetCurrent();
    // The address test matters when a constructor creates another object with plain new: the
    // current record then belongs to the outer object, and its name and class must not be taken.
    if (Initializer && Initializer->GetObj() == this)
    {
        NamePrivate = Initializer->GetName();
        OuterPrivate = Initializer->GetOuter();
        ClassPrivate = Initializer->GetClass();
        ObjectFlags = Initializer->GetFlags();
    }
    // Both paths claim a slot, bootstrap objects included. The serial number belongs to that slot,
    // so it is read second.
    InternalIndex = FUObjectArray::Get().Allocate(this);
    SerialNumber = FUObjectArray::Get().GetSerialNumber(InternalIndex);
}

void InitIntrinsicObject(UObject* Object, UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags)
{
    // The slot index and serial number from the constructor stay untouched, so this can run twice
    // on one object, as it does for the core package.
    Object->ClassPrivate = Class;
    Object->OuterPrivate = Outer;
    Object->NamePrivate = Name;
    Object->ObjectFlags = Flags;
}

FString UObject::GetPathName() const
{
    // Recurses to the outermost object first: the class named Object inside the core package gives
    // "/Script/CoreUObject.Object".
    return OuterPrivate ? OuterPrivate->GetPathName() + "." + GetName() : GetName();
}

bool UObject::IsA(const UClass* SomeBase) const
{
    // An object whose class is not set yet, as during bootstrap, is of no class.
    return ClassPrivate && SomeBase && ClassPrivate->IsChildOf(SomeBase);
}

UObject* UObject::GetTypedOuter(const UClass* Target) const
{
    for (UObject* Outer = OuterPrivate; Outer; Outer = Outer->GetOuter())
    {
        if (Outer->IsA(Target))
        {
            return Outer;
        }
    }
    return nullptr;
}

UFunction* UObject::FindFunction(FName Name) const
{
    return ClassPrivate ? ClassPrivate->FindFunctionByName(Name) : nullptr;
}

UFunction* UObject::FindFunctionChecked(FName Name) const
{
    UFunction* Function = FindFunction(Name);
    checkf(Function, "reflected function not found");
    return Function;
}

UFunction* UObject::FindEventFunctionChecked(const FEventFunctionSlot& Slot) const
{
    UFunction* Function = ClassPrivate ? ClassPrivate->FindEventFunction(Slot) : nullptr;
    checkf(Function, "reflected function not found");
    return Function;
}

bool UObject::IsParmsBlockOf(const UFunction* Function, SIZE_T Size) const
{
    // A null function passes, so that ProcessEvent ends the call quietly. Even an empty struct has
    // a size of 1, so a function whose ParmsSize is 0 must be called with an untyped null.
    if (!Function || Size == static_cast<SIZE_T>(Function->ParmsSize))
    {
        return true;
    }
    std::fprintf(stderr, "Error: refused to call %s on %s with a parameter block of %zu bytes; it takes %d\n",
                 *Function->GetName(), *GetName(), Size, Function->ParmsSize);
    return false;
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    if (!Function)
    {
        return;
    }
    if (!Parms && Function->ParmsSize > 0)
    {
        std::fprintf(stderr, "Error: refused to call %s on %s without its parameter block of %d bytes\n",
                     *Function->GetName(), *GetName(), Function->ParmsSize);
        return;
    }
    if (Function->ScriptBody)
    {
        Function->ScriptBody(this, Parms);
        return;
    }
    if (Function->Func)
    {
        Function->Func(this, Parms);
    }
}

UWorld* UObject::GetWorld() const
{
    // Climbs the outers until an override answers, so an object that knows its world answers for
    // those inside it. The outermost object gives null.
    return OuterPrivate ? OuterPrivate->GetWorld() : nullptr;
}

void UObject::MarkAsGarbage()
{
    // The test keeps a second call from adding the object to the garbage list twice.
    if (!bGarbage)
    {
        bGarbage = true;
        FUObjectArray::Get().AddGarbage(this);
    }
}

// The engine's own object classes, built by hand: the reflection tool's generated classes stand on them.
namespace
{
UPackage* CorePackage = nullptr;

} // namespace

UPackage* GetCoreUObjectPackage()
{
    if (!CorePackage)
    {
        CorePackage = new UPackage(); // assigned first: the package class asks for this package again
        // The class stays null in this first pass, so that the package has its name and is
        // registered before the package class is requested below.
        InitIntrinsicObject(CorePackage, nullptr, nullptr, FName("/Script/CoreUObject"), RF_Public);
        CorePackage->SetPackageFlags(PKG_CompiledIn);
        RegisterPackage(CorePackage);
        // Every base field is overwritten, so the name and flags are given again along with the
        // class.
        InitIntrinsicObject(CorePackage, UPackage::StaticClass(), nullptr, CorePackage->GetFName(), RF_Public);
    }
    return CorePackage;
}

namespace
{
template <typename T>
void ConstructIntrinsic(void* Memory, const FObjectInitializer& ObjectInitializer)
{
    // Builds in storage the caller provides, which must fit T's size and alignment.
    new (Memory) T(ObjectInitializer);
}

// For classes without an initializer constructor. The UObject base still finds the current record
// by itself.
template <typename T>
void ConstructIntrinsicDefault(void* Memory, const FObjectInitializer&)
{
    new (Memory) T();
}

/** Fills Slot with the class of T. The slot is set before anything else, so that the getters that this asks
 *  for (the class of classes, the super class, the package) may come back to it while it is being made. */
template <typename T>
UClass* MakeIntrinsicClass(UClass*& Slot, const char* Name, UClass* (*SuperGetter)(), FClassConstructor Constructor)
{
    // If UObject::StaticClass() is called first, making the class of classes climbs through Struct
    // and Field back to it, and gets this unfinished object instead of a second one. Such an inner
    // caller may keep the pointer but cannot rely on its fields yet.
    Slot = new UClass();
    UClass* Made = Slot;
    // The class of classes becomes its own class, since its slot already holds Made when
    // StaticClass is asked.
    InitIntrinsicObject(Made, Made == UClass::StaticClass() ? Made : UClass::StaticClass(), GetCoreUObjectPackage(), FName(Name),
                        RF_Public);
    // A null getter ends the chain of super classes, as for UObject.
    Made->SuperStruct = SuperGetter ? SuperGetter() : nullptr;
    Made->ClassFlags = CLASS_Native | CLASS_Intrinsic | CLASS_Constructed | CLASS_Config;
    Made->ClassConfigName = FString("Engine");
    Made->PropertiesSize = static_cast<int32>(sizeof(T));
    Made->MinAlignment = static_cast<int32>(alignof(T));
    Made->ClassConstructor = Constructor;
    return Made;
}

// Null by constant initialisation, so static initialisers in other files can call the getters at
// any time.
UClass* ObjectClass = nullptr;
UClass* FieldClass = nullptr;
UClass* StructClass = nullptr;
UClass* ClassClass = nullptr;
UClass* ScriptStructClass = nullptr;
UClass* FunctionClass = nullptr;
UClass* PackageClass = nullptr;
} // namespace

// A plain pointer test allows the getter to be re-entered. A local static initialised by this call
// would not, as re-entering its initialisation is undefined.
UClass* UObject::StaticClass()
{
    return ObjectClass ? ObjectClass
                       : MakeIntrinsicClass<UObject>(ObjectClass, "Object", nullptr, &ConstructIntrinsic<UObject>);
}

UClass* UField::StaticClass()
{
    return FieldClass ? FieldClass
                      : MakeIntrinsicClass<UField>(FieldClass, "Field", &UObject::StaticClass,
                                                   &ConstructIntrinsicDefault<UField>);
}

UClass* UStruct::StaticClass()
{
    return StructClass ? StructClass
                       : MakeIntrinsicClass<UStruct>(StructClass, "Struct", &UField::StaticClass,
                                                     &ConstructIntrinsicDefault<UStruct>);
}

UClass* UClass::StaticClass()
{
    return ClassClass ? ClassClass
                      : MakeIntrinsicClass<UClass>(ClassClass, "Class", &UStruct::StaticClass,
                                                   &ConstructIntrinsicDefault<UClass>);
}

UClass* UScriptStruct::StaticClass()
{
    return ScriptStructClass ? ScriptStructClass
                             : MakeIntrinsicClass<UScriptStruct>(ScriptStructClass, "ScriptStruct", &UStruct::StaticClass,
                                                                 &ConstructIntrinsicDefault<UScriptStruct>);
}

UClass* UFunction::StaticClass()
{
    return FunctionClass ? FunctionClass
                         : MakeIntrinsicClass<UFunction>(FunctionClass, "Function", &UStruct::StaticClass,
                                                         &ConstructIntrinsicDefault<UFunction>);
}

UClass* UPackage::StaticClass()
{
    return PackageClass ? PackageClass
                        : MakeIntrinsicClass<UPackage>(PackageClass, "Package", &UObject::StaticClass,
                                                       &ConstructIntrinsicDefault<UPackage>);
}

// Generated code names every class by its construct function, the engine's own classes included.
UClass* Z_Construct_UClass_UObject()
{
    return UObject::StaticClass();
}

UClass* Z_Construct_UClass_UClass()
{
    return UClass::StaticClass();
}

UClass* Z_Construct_UClass_UPackage()
{
    return UPackage::StaticClass();
}
