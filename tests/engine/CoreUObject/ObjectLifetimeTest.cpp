/*
 * Makes objects and raw blocks in object memory, ends them by collection, direct destruction or a
 * full teardown, and checks what is left. Weak pointers taken beforehand tell whether an object is
 * gone, since its raw pointer may no longer be followed. The tests that call the allocator
 * directly pass the same alignment to the free as to the allocation. The full teardown runs in a
 * child process, so the other tests keep their classes.
 */
#include "Fixtures/ReflectionProbe.h"
#include "UObject/BlueprintGeneratedClass.h"
#include "UObject/UObjectAllocator.h"
#include "UObject/UObjectArray.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Marks the object and collects at once, so the caller's raw pointer is dead on return. The
// collection works on the whole object array, not on this object alone.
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
    // The body points back to the native event it implements; the end of the test checks that
    // freeing the body leaves that event's parameters alone.
    ASSERT_NE(Body->GetSuperFunction(), nullptr);
    const TWeakObjectPtr<UObject> WeakContent(Content);
    const TWeakObjectPtr<UObject> WeakInstance(Instance);
    const TWeakObjectPtr<UObject> WeakBody(Body);

    // The instance goes before its class, because an object refers to its class for as long as it
    // lives.
    Collect(Instance);
    Collect(Body);
    Collect(Content);

    EXPECT_FALSE(WeakInstance.IsValid());
    EXPECT_FALSE(WeakBody.IsValid());
    EXPECT_FALSE(WeakContent.IsValid());
    // Looked up afresh on the native class after the collections: had the body freed the
    // parameters it shared, this would read freed memory.
    const UFunction* Event = UReflectionProbe::StaticClass()->FindFunctionByName("OnPoked");
    ASSERT_EQ(Event->GetParams().Num(), 1) << "the content body shared the event's parameters, it did not own them";
    EXPECT_EQ(Event->GetParams()[0]->GetName(), FString("Times"));
}


TEST(ObjectLifetime, EngineObjectsMadeWithPlainNewComeFromObjectMemory)
{
    UFunction* Function = new UFunction();
    // Plain new supplies no class, outer or name; this call does, which makes the function an
    // object that can be tracked and collected.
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
        // Requests for an alignment of 1 or 8 still get 16, so 16 is the least that object memory
        // gives.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Memory) % 16, 0u) << Alignment;
        for (int Index = 0; Index < 40; ++Index)
        {
            ASSERT_EQ(Memory[Index], 0) << Alignment;
        }
        FUObjectAllocator::FreeUObject(Memory, Alignment);
    }
}

TEST(ObjectLifetime, FreedObjectMemoryIsHandedOutAgainZeroedAndNeverTwice)
{
    // Sizes about a cache line and across it, the sizes of the engine's larger objects, and large alignments.
    struct FRequest
    {
        SIZE_T Size;
        SIZE_T Alignment;
    };
    // Sizes 40 and 1080 each appear with a small and a large alignment, so reuse is also tried
    // between blocks that differ only in alignment.
    const FRequest Requests[] = {{1, 1},   {40, 16},  {63, 8},   {64, 64},   {65, 16},
                                 {824, 8}, {1080, 8}, {40, 256}, {5000, 16}, {1080, 128}};
    struct FBlock
    {
        unsigned char* Memory;
        SIZE_T Size;
        SIZE_T Alignment;
    };
    std::vector<FBlock> Live;
    auto Allocate = [&Live](const FRequest& Request) {
        auto* Memory = static_cast<unsigned char*>(FUObjectAllocator::AllocateUObject(Request.Size, Request.Alignment));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(Memory) % Request.Alignment, 0u) << Request.Size;
        // The number of zero bytes equals the size only if every byte is zero, and that includes
        // blocks a former owner had filled.
        EXPECT_EQ(std::count(Memory, Memory + Request.Size, 0), std::ptrdiff_t(Request.Size)) << Request.Size;
        // The fill does two jobs: a reused block that was not zeroed fails the count above, and a
        // live block that something else wrote to fails the check at the end.
        std::memset(Memory, 0xAB, Request.Size); // what an object leaves behind
        Live.push_back({Memory, Request.Size, Request.Alignment});
    };
    for (int32 Round = 0; Round < 3; ++Round)
    {
        for (const FRequest& Request : Requests)
        {
            Allocate(Request);
        }
        // Every other block goes: the next round's blocks of those sizes may take their place.
        for (std::size_t Index = Live.size(); Index-- > 0;)
        {
            // The walk goes from the last index down, so an erase shifts only blocks already
            // visited. Even indexes are freed: 10 live blocks become 5, then 15 become 7, then 17
            // become 8.
            if (Index % 2 == 0)
            {
                FUObjectAllocator::FreeUObject(Live[Index].Memory, Live[Index].Alignment);
                Live.erase(Live.begin() + std::ptrdiff_t(Index));
            }
        }
    }
    for (const FBlock& A : Live)
    {
        for (const FBlock& B : Live)
        {
            // Two blocks are apart when one ends at or before the start of the other. A block
            // paired with itself would fail that, so it is let through by address.
            EXPECT_TRUE(&A == &B || A.Memory + A.Size <= B.Memory || B.Memory + B.Size <= A.Memory)
                << "blocks of " << A.Size << " and " << B.Size << " overlap";
        }
        // An intact fill shows that no later allocation zeroed or wrote over a block still in use.
        EXPECT_EQ(std::count(A.Memory, A.Memory + A.Size, 0xAB), std::ptrdiff_t(A.Size)) << A.Size;
    }
    for (const FBlock& Block : Live)
    {
        FUObjectAllocator::FreeUObject(Block.Memory, Block.Alignment);
    }
}

// The child exits with 0 only if no object is left to visit and the weak pointer reads null;
// either failure gives 1. The pointer is read after the teardown, so it has to answer null without
// touching the object.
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
    // Both ways of ending an object must take its inners along; the trace names the way that
    // failed.
    for (const auto& [How, End] : Ends)
    {
        SCOPED_TRACE(How);
        UReflectionProbe* Outer = NewObject<UReflectionProbe>();
        UReflectionProbe* Inner = NewObject<UReflectionProbe>(Outer);
        UReflectionProbe* Innermost = NewObject<UReflectionProbe>(Inner);
        const TWeakObjectPtr<UObject> WeakInner(Inner);
        const TWeakObjectPtr<UObject> WeakInnermost(Innermost);
        // Not inside Outer, so it must survive. Only a weak pointer refers to it, so the collected
        // pass also shows that an unmarked object is not taken merely for lack of other
        // references.
        const TWeakObjectPtr<UObject> WeakBystander(NewObject<UReflectionProbe>());

        // Only the outermost object is ended. Inner is one level down and Innermost two, and
        // neither was marked or destroyed by itself.
        End(Outer);

        EXPECT_FALSE(WeakInner.IsValid());
        EXPECT_FALSE(WeakInnermost.IsValid());
        EXPECT_TRUE(WeakBystander.IsValid());
    }
}
