#include "Fixtures/ReflectionProbe.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/UObjectAllocator.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace
{
void Collect(UObject* Object)
{
    Object->MarkAsGarbage();
    FUObjectArray::Get().CollectGarbage();
}
} // namespace

// Under the address sanitizer a mismatch between how an object was made and how it is freed fails these.

TEST(ObjectLifetime, ContentClassesAndTheirInstancesAreFreedAsTheyWereMade)
{
    UBlueprintGeneratedClass* Content = UBlueprintGeneratedClass::Create("BP_Collected", UReflectionProbe::StaticClass());
    ASSERT_TRUE(Content->ImplementEvent("OnPoked", [](UObject*, void*) {}));
    UReflectionProbe* Instance = NewObject<UReflectionProbe>(nullptr, Content);
    UFunction* Body = Content->FindFunctionByName("OnPoked");
    ASSERT_NE(Body->GetSuperFunction(), nullptr);
    const TWeakObjectPtr<UObject> WeakContent(Content);
    const TWeakObjectPtr<UObject> WeakInstance(Instance);
    const TWeakObjectPtr<UObject> WeakBody(Body);

    Collect(Instance);
    Collect(Body);
    Collect(Content);

    EXPECT_FALSE(WeakInstance.IsValid());
    EXPECT_FALSE(WeakBody.IsValid());
    EXPECT_FALSE(WeakContent.IsValid());
    const UFunction* Event = UReflectionProbe::StaticClass()->FindFunctionByName("OnPoked");
    ASSERT_EQ(Event->GetParams().Num(), 1) << "the content body shared the event's parameters, it did not own them";
    EXPECT_EQ(Event->GetParams()[0]->GetName(), FString("Times"));
}


TEST(ObjectLifetime, EngineObjectsMadeWithPlainNewComeFromObjectMemory)
{
    UFunction* Function = new UFunction();
    InitIntrinsicObject(Function, UFunction::StaticClass(), GetTransientPackage(), "Loose", RF_NoFlags);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Function) % 16, 0u);
    EXPECT_EQ(Function->ParmsSize, 0) << "object memory is zeroed";
    const TWeakObjectPtr<UObject> Weak(Function);
    Collect(Function);
    EXPECT_FALSE(Weak.IsValid());
}

TEST(ObjectLifetime, ObjectMemoryIsZeroedAndAlignedAsAsked)
{
    for (const SIZE_T Alignment : {SIZE_T(1), SIZE_T(8), SIZE_T(16), SIZE_T(64), SIZE_T(256)})
    {
        auto* Memory = static_cast<unsigned char*>(FUObjectAllocator::AllocateUObject(40, Alignment));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Memory) % Alignment, 0u) << Alignment;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Memory) % 16, 0u) << Alignment;
        for (int Index = 0; Index < 40; ++Index)
        {
            ASSERT_EQ(Memory[Index], 0) << Alignment;
        }
        FUObjectAllocator::FreeUObject(Memory, Alignment);
    }
}

TEST(ObjectLifetime, DestroyingEveryObjectLeavesNoneAndWeakPointersNull)
{
    // What process exit does: here in a child process, since the whole object system goes.
    EXPECT_EXIT(
        {
            UReflectionProbe* Probe = NewObject<UReflectionProbe>();
            UBlueprintGeneratedClass::Create("BP_AtExit", UReflectionProbe::StaticClass());
            const TWeakObjectPtr<UReflectionProbe> Weak(Probe);
            FUObjectArray::Get().DestroyAllObjects();
            int32 Live = 0;
            FUObjectArray::Get().ForEachObject([&Live](UObject*) { ++Live; });
            std::exit(Live == 0 && !Weak.IsValid() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ObjectLifetime, ObjectsInsideAnObjectThatGoesGoWithItAtAnyDepth)
{
    // An inner that outlived its outer would keep a pointer to freed memory: its outer, its world.
    const std::pair<const char*, void (*)(UObject*)> Ends[] = {
        {"destroyed at once", [](UObject* Object) { FUObjectArray::Get().DestroyObject(Object); }},
        {"collected", Collect},
    };
    for (const auto& [How, End] : Ends)
    {
        SCOPED_TRACE(How);
        UReflectionProbe* Outer = NewObject<UReflectionProbe>();
        UReflectionProbe* Inner = NewObject<UReflectionProbe>(Outer);
        UReflectionProbe* Innermost = NewObject<UReflectionProbe>(Inner);
        const TWeakObjectPtr<UObject> WeakInner(Inner);
        const TWeakObjectPtr<UObject> WeakInnermost(Innermost);
        const TWeakObjectPtr<UObject> WeakBystander(NewObject<UReflectionProbe>());

        End(Outer);

        EXPECT_FALSE(WeakInner.IsValid());
        EXPECT_FALSE(WeakInnermost.IsValid());
        EXPECT_TRUE(WeakBystander.IsValid());
    }
}
