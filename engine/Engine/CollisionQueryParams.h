#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

class AActor;
class UPrimitiveComponent;

/** A query's statistics tag, made from its text once, on first use: queries made each frame look up no name. */
#define SCENE_QUERY_STAT(QueryName) \
    ([]() -> FName { \
        static const FName QueryStatName(TEXT(#QueryName)); \
        return QueryStatName; \
    }())

/** What a query skips. The first few entries are kept inside the list, so that a query made each frame (one
 *  ignored actor, or two) allocates nothing. */
template <typename T, int32 InlineCount = 4>
class TCollisionIgnoreList
{
public:
    void AddUnique(T Item)
    {
        if (Contains(Item))
        {
            return;
        }
        if (NumInline < InlineCount)
        {
            Inline[NumInline++] = Item;
        }
        else
        {
            Overflow.Add(Item);
        }
    }
    bool Contains(T Item) const
    {
        for (int32 Index = 0; Index < NumInline; ++Index)
        {
            if (Inline[Index] == Item)
            {
                return true;
            }
        }
        // Only a full inline part has anything after it.
        return NumInline == InlineCount && Overflow.Contains(Item);
    }
    int32 Num() const { return NumInline + Overflow.Num(); }
    void Reset()
    {
        NumInline = 0;
        Overflow.Reset();
    }

private:
    T Inline[InlineCount] = {};
    int32 NumInline = 0;
    TArray<T> Overflow;
};

/** Options of a scene query: its statistics tag, whether it uses complex geometry, what it ignores. */
struct FCollisionQueryParams
{
    FCollisionQueryParams() = default;
    FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false, const AActor* InIgnoreActor = nullptr);

    void AddIgnoredActor(const AActor* InIgnoreActor)
    {
        if (InIgnoreActor)
        {
            IgnoredActors.AddUnique(InIgnoreActor);
        }
    }
    void AddIgnoredComponent(const UPrimitiveComponent* InIgnoreComponent)
    {
        if (InIgnoreComponent)
        {
            IgnoredComponents.AddUnique(InIgnoreComponent);
        }
    }
    /** Skips nothing again, keeping the tag and flags: one set of parameters serves query after query. */
    void ClearIgnoredSourceObjects();
    bool IsIgnored(const UPrimitiveComponent* Component) const;

    FName TraceTag;       // the scene-query statistics label
    bool bTraceComplex = false;
    bool bIgnoreBlocks = false;
    bool bIgnoreTouches = false;
    TCollisionIgnoreList<const AActor*> IgnoredActors;
    TCollisionIgnoreList<const UPrimitiveComponent*> IgnoredComponents;
};

/** How a query answers each channel of what it meets. */
struct FCollisionResponseParams
{
    FCollisionResponseParams() = default;
    explicit FCollisionResponseParams(ECollisionResponse DefaultResponse) : CollisionResponse(DefaultResponse) {}

    FCollisionResponseContainer CollisionResponse;
};
