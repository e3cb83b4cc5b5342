// The queries that movement makes every frame allocate nothing: their tag is made once per query site and a
// few ignored actors and components live inside the parameters.

#include "MovementFixture.h"

#include <cstdlib>
#include <new>

namespace
{
// Counts the allocations made while a test is counting; the rest of the suite is not affected.
bool bCountAllocations = false;
int32 NumAllocations = 0;
} // namespace

// The replacements pair malloc with free on purpose; the compiler's check sees only the standard pairing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t Size)
{
    if (bCountAllocations)
    {
        ++NumAllocations;
    }
    if (void* Memory = std::malloc(Size ? Size : 1))
    {
        return Memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* Memory) noexcept
{
    std::free(Memory);
}

void operator delete(void* Memory, std::size_t) noexcept
{
    std::free(Memory);
}

#pragma GCC diagnostic pop

using namespace MovementTest;

namespace
{
/** What a floor search sets up per call: tagged parameters ignoring the character, one copy, a changed tag. */
FCollisionQueryParams MakeFloorQuery(const AActor* Character)
{
    FCollisionQueryParams Params(SCENE_QUERY_STAT(ComputeFloorDist), false, Character);
    Params.AddIgnoredActor(Character);
    FCollisionQueryParams Copy = Params;
    Copy.TraceTag = SCENE_QUERY_STAT(FloorLineTrace);
    return Copy;
}

using QueryAllocationTest = FMovementFixture;

TEST_F(QueryAllocationTest, PerFrameQueryParametersAllocateNothing)
{
    PlaceCharacter(FVector(0.0, 0.0, 500.0));
    const AActor* Other = World->SpawnActor<AActor>(AActor::StaticClass());
    MakeFloorQuery(Character); // the tags are made on first use

    NumAllocations = 0;
    bCountAllocations = true;
    FCollisionQueryParams Params = MakeFloorQuery(Character);
    Params.AddIgnoredActor(Other);
    Params.AddIgnoredComponent(Character->GetCapsuleComponent());
    const bool bIgnored = Params.IsIgnored(Character->GetCapsuleComponent());
    bCountAllocations = false;

    EXPECT_EQ(NumAllocations, 0);
    EXPECT_TRUE(bIgnored);
    EXPECT_EQ(Params.IgnoredActors.Num(), 2);
    EXPECT_EQ(Params.TraceTag, FName("FloorLineTrace"));
}

TEST_F(QueryAllocationTest, IgnoreListsHoldAnyNumberAndClear)
{
    TArray<AActor*> Actors;
    for (int32 Index = 0; Index < 6; ++Index)
    {
        Actors.Add(World->SpawnActor<AActor>(AActor::StaticClass()));
    }
    FCollisionQueryParams Params;
    for (const AActor* Actor : Actors)
    {
        Params.AddIgnoredActor(Actor);
        Params.AddIgnoredActor(Actor);
    }
    EXPECT_EQ(Params.IgnoredActors.Num(), 6);
    for (const AActor* Actor : Actors)
    {
        EXPECT_TRUE(Params.IgnoredActors.Contains(Actor));
    }
    Params.ClearIgnoredSourceObjects();
    EXPECT_EQ(Params.IgnoredActors.Num(), 0);
    EXPECT_FALSE(Params.IgnoredActors.Contains(Actors[0]));
}
} // namespace
