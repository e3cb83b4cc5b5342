/*
 * Turns constant parameter records into reflected types, each kept in a slot that is filled once.
 * The getters in a record may build other types, which may lead back to the one being made, so the
 * routines for classes, structures and functions test their slot again after calling getters. They
 * then fill the slot before adding properties, which lets members refer to their own type. A
 * package fills its slot before making its delegate signatures for the same reason.
 */
#include "UObject/CodeGen.h"

#include "UObject/UObjectGlobals.h"

namespace UE::CodeGen
{
FProperty* MakeProperty(const FPropertyParams& Params)
{
    FProperty* Property = new FProperty();
    Property->Name = FName(Params.Name);
    Property->CPPType = FString(Params.CPPType);
    Property->Kind = Params.Kind;
    Property->Offset = Params.Offset;
    Property->ElementSize = Params.ElementSize;
    Property->PropertyFlags = Params.Flags;
    Property->RepNotifyFunc = Params.RepNotifyFunc ? FName(Params.RepNotifyFunc) : NAME_None;
    if (Params.ClassGetter)
    {
        UClass* Referred = Params.ClassGetter();
        // For a class property the getter names the meta class, because the value itself is a
        // UClass; for other kinds it names the class of the object referred to.
        if (Params.Kind == EPropertyKind::Class)
        {
            Property->PropertyClass = UClass::StaticClass();
            Property->MetaClass = Referred;
        }
        else
        {
            Property->PropertyClass = Referred;
        }
    }
    Property->Struct = Params.StructGetter ? Params.StructGetter() : nullptr;
    Property->SignatureFunction = Params.SignatureGetter ? Params.SignatureGetter() : nullptr;
    Property->ArrayOps = Params.ArrayOpsGetter ? Params.ArrayOpsGetter() : nullptr;
    // An array gives two properties: the array's own and, by this recursion, one for its element.
    Property->Inner = Params.Inner ? MakeProperty(*Params.Inner) : nullptr;
    return Property;
}

namespace
{
void AddProperties(UStruct* Struct, const FPropertyParams* Properties, int32 NumProperties)
{
    for (int32 Index = 0; Index < NumProperties; ++Index)
    {
        Struct->Properties.Add(MakeProperty(Properties[Index]));
    }
}
} // namespace

void ConstructUClassOnce(UClass*& Slot, const FClassParams& Params)
{
    if (Slot)
    {
        return;
    }
    // The engine base and the package (with its signatures) come first, as the engine's registration has it.
    UClass* SuperClass = Params.SuperGetter ? Params.SuperGetter() : nullptr;
    UPackage* Package = Params.PackageGetter();
    if (Slot)
    {
        return; // made while its base or package was being made
    }

    UClass* Class = new UClass();
    Slot = Class; // set before members are built: a member may refer back to this class
    InitIntrinsicObject(Class, UClass::StaticClass(), Package, FName(Params.RegisteredName), RF_Public);
    Class->SuperStruct = SuperClass;
    // The slot is filled by now, so a within getter that leads back to this class gets it and does
    // not start over.
    Class->ClassWithin = Params.WithinGetter ? Params.WithinGetter() : UObject::StaticClass();
    const EClassFlags Inherited = SuperClass ? EClassFlags(SuperClass->ClassFlags & CLASS_Inherit) : CLASS_None;
    Class->ClassFlags = Params.Flags | Inherited | CLASS_Native | CLASS_Constructed;
    // The record's own name wins, then the super class's, then "Engine" for a class with neither.
    Class->ClassConfigName = Params.ConfigName ? FString(Params.ConfigName)
                                               : (SuperClass ? SuperClass->ClassConfigName : FString("Engine"));
    Class->ClassConstructor = Params.Constructor;
    Class->PropertiesSize = Params.Size;
    Class->MinAlignment = Params.Alignment;

    AddProperties(Class, Params.Properties, Params.NumProperties);
    for (int32 Index = 0; Index < Params.NumFunctions; ++Index)
    {
        // A fresh null slot makes the call below build a new function, which the class's list then
        // holds.
        UFunction* Function = nullptr;
        ConstructUFunction(Function, Params.Functions[Index], Class);
        Class->AddFunction(Function);
    }
}

void ConstructUScriptStruct(UScriptStruct*& Slot, const FStructParams& Params)
{
    if (Slot)
    {
        return;
    }
    UPackage* Package = Params.PackageGetter();
    UScriptStruct* SuperStruct = Params.SuperGetter ? Params.SuperGetter() : nullptr;
    // Either getter above may have built this structure already; going on would make a second one.
    if (Slot)
    {
        return;
    }
    UScriptStruct* Struct = new UScriptStruct();
    Slot = Struct;
    InitIntrinsicObject(Struct, UScriptStruct::StaticClass(), Package, FName(Params.Name), RF_Public);
    Struct->SuperStruct = SuperStruct;
    Struct->CppStructOps = Params.CreateCppStructOps();
    // Size and alignment come from the C++ operations, so those must be created first.
    Struct->PropertiesSize = Struct->CppStructOps->Size;
    Struct->MinAlignment = Struct->CppStructOps->Alignment;
    AddProperties(Struct, Params.Properties, Params.NumProperties);
}

void ConstructUFunction(UFunction*& Slot, const FFunctionParams& Params, UObject* Outer)
{
    if (Slot)
    {
        return;
    }
    // A signature requested before its package makes the package here, which in turn runs this
    // signature's singleton. That inner call fills the slot, and the test below keeps the outer
    // call from building a duplicate.
    UObject* FunctionOuter = Outer ? Outer : (Params.OuterGetter ? Params.OuterGetter() : nullptr);
    if (Slot)
    {
        return;
    }
    UFunction* Function = new UFunction();
    Slot = Function;
    InitIntrinsicObject(Function, UFunction::StaticClass(), FunctionOuter, FName(Params.Name), RF_Public);
    Function->FunctionFlags = Params.Flags;
    Function->Func = Params.Func;
    Function->ParmsSize = Params.ParmsSize;
    Function->PropertiesSize = Params.ParmsSize;
    AddProperties(Function, Params.Params, Params.NumParams);
}

void ConstructUPackage(UPackage*& Slot, const FPackageParams& Params)
{
    if (Slot)
    {
        return;
    }
    // The slot is set before the singletons run, since each may ask for this package as its outer.
    Slot = CreatePackage(FString(Params.Name), Params.PackageFlags);
    for (int32 Index = 0; Index < Params.NumSingletons; ++Index)
    {
        Params.Singletons[Index]();
    }
}
} // namespace UE::CodeGen
