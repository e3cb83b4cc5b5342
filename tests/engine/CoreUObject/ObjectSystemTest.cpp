/*
 * Takes the probe classes through the object system: building a class on request, reading its
 * properties, making and casting objects, calling functions through parameter blocks, giving
 * events new bodies in content classes, and broadcasting a delegate. The first test expects the
 * probe package not to exist, so nothing in the process may ask for a probe class before it. The
 * later tests reuse the class once built but make their own objects and content classes.
 */
#include "Fixtures/ReflectionProbe.h"
#include "Templates/Casts.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/Class.h"
#include "UObject/CompiledInRegistry.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* ProbePackage = "/Script/EngineTestTypes";

struct FPropertyExpectation
{
    const char* Name;
    const char* Kind;
};
} // namespace

TEST(ObjectSystem, ClassIsBuiltOnFirstRequestWithItsPackageAndSignatures)
{
    // Must come before any use of StaticClass, because building the class also makes its package.
    ASSERT_EQ(FindPackage(ProbePackage), nullptr);
    UClass* Class = FCompiledInRegistry::Get().ConstructClass("ReflectionProbe");
    ASSERT_NE(Class, nullptr);
    EXPECT_EQ(Class, UReflectionProbe::StaticClass());
    // The name is accepted with or without the leading U, and a repeated request returns the class
    // already built instead of a second one.
    EXPECT_EQ(Class, FCompiledInRegistry::Get().ConstructClass("UReflectionProbe"));

    UPackage* Package = FindPackage(ProbePackage);
    ASSERT_NE(Package, nullptr);
    EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
    EXPECT_EQ(Class->GetOuter(), Package);
    EXPECT_EQ(FProbeScoresSignature::StaticSignature()->GetOuter(), Package);
    EXPECT_EQ(Class->GetName(), FString("ReflectionProbe"));
    EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
    EXPECT_EQ(Class->ClassWithin, UObject::StaticClass());
    EXPECT_EQ(Class->ClassConfigName, FString("Engine"));
}

TEST(ObjectSystem, PropertiesStandInDeclarationOrderWithTheirKinds)
{
    // Mirrors the order of the UPROPERTY members in the class, so a property added there needs a
    // row at the same place here. Members without the marker, such as LastPing, must not appear.
    const FPropertyExpectation Expected[] = {
        {"bFlag", "BoolProperty"},    {"Count", "IntProperty"},       {"Speed", "FloatProperty"},
        {"Tag", "NameProperty"},      {"Text", "StrProperty"},        {"Offset", "StructProperty"},
        {"Target", "ObjectProperty"}, {"Numbers", "ArrayProperty"},   {"Entries", "ArrayProperty"},
        {"Kind", "ClassProperty"},    {"OnScores", "MulticastInlineDelegateProperty"}};
    const TArray<FProperty*>& Properties = UReflectionProbe::StaticClass()->GetOwnProperties();
    // Stops the test on a different count, since the loop indexes the expected rows by the
    // property count.
    ASSERT_EQ(Properties.Num(), static_cast<int32>(std::size(Expected)));
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        EXPECT_EQ(Properties[Index]->GetName(), FString(Expected[Index].Name));
        EXPECT_STREQ(Properties[Index]->GetKindName(), Expected[Index].Kind);
    }
    const UClass* Class = UReflectionProbe::StaticClass();
    EXPECT_EQ(Class->FindPropertyByName("Offset")->Struct, TBaseStructure<FVector>::Get());
    // The array property itself has no structure; its element type is described by the inner
    // property.
    EXPECT_EQ(Class->FindPropertyByName("Entries")->Inner->Struct, FProbeEntry::StaticStruct());
    EXPECT_EQ(Class->FindPropertyByName("Kind")->MetaClass, UObject::StaticClass());
    EXPECT_EQ(Class->FindPropertyByName("OnScores")->SignatureFunction, FProbeScoresSignature::StaticSignature());
}

TEST(ObjectSystem, NewObjectRunsTheConstructorOnZeroedMemoryAndNamesUniquely)
{
    UReflectionProbe* First = NewObject<UReflectionProbe>();
    UReflectionProbe* Second = NewObject<UReflectionProbe>();
    EXPECT_EQ(First->Count, 3);
    // Neither the constructor nor an initialiser sets this member, so 0 can only come from the
    // memory being zeroed first. Count is 3 because its initialiser ran after that.
    EXPECT_EQ(First->UnreflectedValue, 0);
    EXPECT_EQ(First->GetClass(), UReflectionProbe::StaticClass());
    // An object made without an outer is placed in the transient package.
    EXPECT_EQ(First->GetOuter(), GetTransientPackage());
    EXPECT_NE(First->GetFName(), Second->GetFName());
    // The requested class is the parent of the template type, so the result could not be used as a
    // child; the call returns null instead.
    EXPECT_EQ(NewObject<UReflectionProbeChild>(nullptr, UReflectionProbe::StaticClass()), nullptr)
        << "a class that is not a T makes no T";
}

TEST(ObjectSystem, CastFollowsTheReflectedClass)
{
    // Both are held as plain UObject pointers, so the casts have only the object's own class to go
    // by.
    UObject* Child = NewObject<UReflectionProbeChild>();
    UObject* Parent = NewObject<UReflectionProbe>();
    EXPECT_NE(Cast<UReflectionProbe>(Child), nullptr);
    EXPECT_NE(Cast<UReflectionProbeChild>(Child), nullptr);
    EXPECT_EQ(Cast<UReflectionProbeChild>(Parent), nullptr);
    // The static_cast gives the null a pointer type for the template to work on; null in gives
    // null out.
    EXPECT_EQ(Cast<UReflectionProbe>(static_cast<UObject*>(nullptr)), nullptr);
    EXPECT_TRUE(Child->IsA<UObject>());
}

TEST(ObjectSystem, WeakPointersReadNullOnceTheObjectIsGone)
{
    UReflectionProbe* Destroyed = NewObject<UReflectionProbe>();
    UReflectionProbe* Garbage = NewObject<UReflectionProbe>();
    const TWeakObjectPtr<UReflectionProbe> WeakDestroyed(Destroyed);
    const TWeakObjectPtr<UReflectionProbe> WeakGarbage(Garbage);
    // Shows that the pointer worked before, so the null read later means the object went.
    EXPECT_EQ(WeakDestroyed.Get(), Destroyed);

    FUObjectArray::Get().DestroyObject(Destroyed);
    // Only marked, not collected: the object is still in memory, yet weak pointers to it must
    // already read null.
    Garbage->MarkAsGarbage();
    UReflectionProbe* Reused = NewObject<UReflectionProbe>(); // may take the freed slot
    // If the new object took the freed slot, a pointer that went by the slot alone would find it
    // here, so an old pointer must tell the two occupants apart.
    EXPECT_EQ(WeakDestroyed.Get(), nullptr);
    EXPECT_EQ(WeakGarbage.Get(), nullptr);
    EXPECT_NE(TWeakObjectPtr<UReflectionProbe>(Reused).Get(), nullptr);
}

TEST(ObjectSystem, NativeFunctionsRunFromTheirParameterBlockAndDispatchVirtually)
{
    UReflectionProbe* Probe = NewObject<UReflectionProbe>();
    // Laid out as the function's parameter block: A, B, then the return value, 12 bytes in all.
    // The call reads 4 and 38 from it and writes 42 back into it.
    struct
    {
        int32 A = 4;
        int32 B = 38;
        int32 ReturnValue = 0;
    } AddParms;
    UFunction* Add = Probe->FindFunctionChecked("AddNumbers");
    EXPECT_EQ(Add->ParmsSize, static_cast<int32>(sizeof(AddParms)));
    Probe->ProcessEvent(Add, &AddParms);
    EXPECT_EQ(AddParms.ReturnValue, 42);

    struct
    {
        // Both strings are constructed before the call, because the function reads one and the
        // result is assigned to the other.
        FString Prefix{"a "};
        FString ReturnValue;
    } DescribeParms;
    UObject* Child = NewObject<UReflectionProbeChild>();
    // The function is declared in the parent and found by name, but the child's override must run:
    // "a " gives "a child", where the parent's body would give "a probe".
    Child->ProcessEvent(Child->FindFunctionChecked("Describe"), &DescribeParms);
    EXPECT_EQ(DescribeParms.ReturnValue, FString("a child"));
}

TEST(ObjectSystem, EventsRunContentBodiesNativeImplementationsOrNothing)
{
    UReflectionProbe* Probe = NewObject<UReflectionProbe>();
    Probe->OnPoked(2); // no body anywhere: nothing happens
    // With no content body the call falls through to the native implementation, 4 * 10.
    EXPECT_EQ(Probe->Score(4), 40);
    Probe->Client_Ping(7);
    EXPECT_EQ(Probe->LastPing, 7) << "a client call reaches a local object directly";

    UBlueprintGeneratedClass* Content = UBlueprintGeneratedClass::Create("ProbeContent", UReflectionProbe::StaticClass());
    int32 PokedWith = 0;
    // Times is the only parameter, so it sits at the start of the block and can be read straight
    // from the pointer.
    ASSERT_TRUE(Content->ImplementEvent("OnPoked", [&](UObject*, void* Parms) { PokedWith = *static_cast<int32*>(Parms); }));
    ASSERT_TRUE(Content->ImplementEvent("Score", [](UObject*, void* Parms) {
        auto* Block = static_cast<int32*>(Parms);
        // Two integers in a row make up the block, so index 1 is the result: 4 gives 5, clearly
        // different from the native 40.
        Block[1] = Block[0] + 1; // Base, ReturnValue
    }));
    EXPECT_FALSE(Content->ImplementEvent("AddNumbers", [](UObject*, void*) {})) << "only Blueprint events take bodies";
    EXPECT_FALSE(Content->ImplementEvent("NoSuchEvent", [](UObject*, void*) {}));

    // An object gets the bodies of the class it was made from. Probe was made from the native
    // class and keeps the native result.
    UReflectionProbe* FromContent = NewObject<UReflectionProbe>(nullptr, Content);
    FromContent->OnPoked(3);
    EXPECT_EQ(PokedWith, 3);
    EXPECT_EQ(FromContent->Score(4), 5);
    EXPECT_EQ(Probe->Score(4), 40) << "the native class keeps its own implementation";
}

TEST(ObjectSystem, EventsRaisedBeforeABodyChangesRunTheNewBody)
{
    // Each class keeps the function an event found; a body supplied later, here or in a parent, replaces it.
    UBlueprintGeneratedClass* Parent = UBlueprintGeneratedClass::Create("ProbeParentContent", UReflectionProbe::StaticClass());
    UBlueprintGeneratedClass* Child = UBlueprintGeneratedClass::Create("ProbeChildContent", Parent);
    UReflectionProbe* FromParent = NewObject<UReflectionProbe>(nullptr, Parent);
    UReflectionProbe* FromChild = NewObject<UReflectionProbe>(nullptr, Child);
    // These first calls matter: they make both classes look up Score and keep the native function,
    // which the bodies given below must then displace.
    EXPECT_EQ(FromParent->Score(4), 40);
    EXPECT_EQ(FromChild->Score(4), 40);

    auto ReturnsBasePlus = [](int32 Added) {
        // Added is captured by value because the returned body is kept by the class after this
        // call has ended.
        return [Added](UObject*, void* Parms) {
            auto* Block = static_cast<int32*>(Parms);
            Block[1] = Block[0] + Added; // Base, ReturnValue
        };
    };
    ASSERT_TRUE(Parent->ImplementEvent("Score", ReturnsBasePlus(1)));
    EXPECT_EQ(FromParent->Score(4), 5);
    EXPECT_EQ(FromChild->Score(4), 5) << "the child finds its parent's new body";
    ASSERT_TRUE(Child->ImplementEvent("Score", ReturnsBasePlus(2)));
    // Changing the parent after the child has a body of its own must reach only the parent: 4 + 3
    // is 7 there, while the child stays at 4 + 2, which is 6.
    ASSERT_TRUE(Parent->ImplementEvent("Score", ReturnsBasePlus(3)));
    EXPECT_EQ(FromParent->Score(4), 7) << "a second body replaces the first";
    EXPECT_EQ(FromChild->Score(4), 6) << "the child's own body comes first";
    EXPECT_EQ(NewObject<UReflectionProbe>()->Score(4), 40);
}

TEST(ObjectSystem, ContentClassesApplyPropertyDefaultsAfterTheConstructorParentsFirst)
{
    UBlueprintGeneratedClass* Base = UBlueprintGeneratedClass::Create("ProbeBase", UReflectionProbe::StaticClass());
    ASSERT_TRUE(Base->SetPropertyDefault("Count", [](const FProperty&, void* Value) { *static_cast<int32*>(Value) = 10; }));
    ASSERT_TRUE(Base->SetPropertyDefault("Entries", [](const FProperty& Property, void* Value) {
        // The callback gets only the array's address, so it resizes and reaches the elements
        // through the property's array operations. Element 1 is the one set, which needs a length
        // of at least 2.
        Property.ArrayOps->Resize(Value, 2);
        static_cast<FProbeEntry*>(Property.ArrayOps->GetData(Value))[1].Value = 9;
    }));
    EXPECT_FALSE(Base->SetPropertyDefault("Missing", [](const FProperty&, void*) {}));
    UBlueprintGeneratedClass* Derived = UBlueprintGeneratedClass::Create("ProbeDerived", Base);
    // Adding instead of assigning makes the order visible: the constructor's 3 becomes 10 from the
    // base and then 11. With the derived default first the result would be 10, and without the
    // base 4.
    ASSERT_TRUE(Derived->SetPropertyDefault("Count", [](const FProperty&, void* Value) { *static_cast<int32*>(Value) += 1; }));

    auto* Object = NewObject<UReflectionProbe>(nullptr, Derived);
    EXPECT_EQ(Object->GetClass(), Derived);
    EXPECT_EQ(Object->Count, 11);
    ASSERT_EQ(Object->Entries.Num(), 2);
    EXPECT_EQ(Object->Entries[1].Value, 9);
    EXPECT_EQ(Object->Speed, 1.5f) << "untouched defaults stay the constructor's";
    EXPECT_TRUE(Derived->HasAnyClassFlags(CLASS_CompiledFromBlueprint));
    // The search passes over both content classes, the derived one and its base, to the compiled
    // class beneath them.
    EXPECT_EQ(Derived->GetNativeClass(), UReflectionProbe::StaticClass());
}

TEST(ObjectSystem, BroadcastPassesACopyOfArrayArgumentsTakenWhenItStarts)
{
    UReflectionProbe* Source = NewObject<UReflectionProbe>();
    UReflectionProbe* Listener = NewObject<UReflectionProbe>();
    UReflectionProbe* Gone = NewObject<UReflectionProbe>();
    Source->Numbers = {1, 2, 3};
    // The first handler changes the array that is being broadcast; the second must still see the original.
    Source->OnScores.AddNative([Source](void*) { Source->Numbers.Empty(); });
    Source->OnScores.AddDynamic(Listener, &UReflectionProbe::RecordScores);
    // Bound while alive and destroyed before the broadcast, so the broadcast must skip this
    // listener and not call into freed memory.
    Source->OnScores.AddDynamic(Gone, &UReflectionProbe::RecordScores);
    Source->OnScores.AddDynamic(Listener, &UReflectionProbe::RecordScores); // bound once only
    FUObjectArray::Get().DestroyObject(Gone);

    // The argument is the very array that the first handler empties, so without a copy the
    // listener would receive no elements.
    Source->OnScores.Broadcast(Source->Numbers);
    // One entry from two bindings of the same object and function shows that the repeated binding
    // was dropped.
    ASSERT_EQ(Listener->ReceivedScores.Num(), 1);
    EXPECT_EQ(Listener->ReceivedScores[0], (TArray<int32>{1, 2, 3}));

    Source->OnScores.RemoveDynamic(Listener, &UReflectionProbe::RecordScores);
    // With the listener removed the count stays at 1; a binding left behind would add a second
    // entry, an empty one, since Numbers was emptied earlier.
    Source->OnScores.Broadcast(Source->Numbers);
    EXPECT_EQ(Listener->ReceivedScores.Num(), 1);
}
