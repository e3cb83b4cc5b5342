/*
 * Wraps std::vector so that containers use signed int32 counts and indices, with -1 for "not
 * found". Storage, growth and iterator invalidation are the vector's own, so a call that adds
 * elements can move the others and invalidate pointers from GetData or Last.
 */
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// The engine's dynamic array: std::vector with the engine's member names.
template <typename T>
class TArray : public std::vector<T>
{
    using Base = std::vector<T>;

public:
    using Base::Base;
    TArray() = default;
    // Braces list elements: TArray<int32>{3, 1} holds 3 and 1, whereas the inherited
    // TArray<int32>(3, 1) holds three ones.
    TArray(std::initializer_list<T> Items) : Base(Items) {}

    int32 Num() const { return static_cast<int32>(this->size()); }
    bool IsEmpty() const { return this->empty(); }
    bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }

    int32 Add(const T& Item)
    {
        this->push_back(Item);
        return Num() - 1;
    }
    int32 Add(T&& Item)
    {
        this->push_back(static_cast<T&&>(Item));
        return Num() - 1;
    }
    template <typename... ArgTypes>
    int32 Emplace(ArgTypes&&... Args)
    {
        this->emplace_back(static_cast<ArgTypes&&>(Args)...);
        return Num() - 1;
    }
    // Returns the index of the first equal element, or of the new one. The search is linear, so
    // filling a large array this way takes quadratic time.
    int32 AddUnique(const T& Item)
    {
        const int32 Found = Find(Item);
        return Found >= 0 ? Found : Add(Item);
    }
    int32 AddDefaulted(int32 Count = 1)
    {
        const int32 First = Num();
        // The new elements are value-initialised, so numbers start at zero. Growing 3 elements by
        // 2 returns 3, the first new index.
        this->resize(this->size() + static_cast<SIZE_T>(Count));
        return First;
    }
    void Reserve(int32 Number) { this->reserve(static_cast<SIZE_T>(Number < 0 ? 0 : Number)); }
    void SetNum(int32 NewNum) { this->resize(static_cast<SIZE_T>(NewNum < 0 ? 0 : NewNum)); }
    // Clearing destroys the elements but keeps the capacity for refilling.
    void Empty() { this->clear(); }
    void Reset() { this->clear(); }
    void Append(const TArray& Other) { this->insert(this->end(), Other.begin(), Other.end()); }

    int32 Find(const T& Item) const
    {
        const auto It = std::find(this->begin(), this->end(), Item);
        return It == this->end() ? -1 : static_cast<int32>(It - this->begin());
    }
    bool Contains(const T& Item) const { return Find(Item) >= 0; }
    int32 Remove(const T& Item)
    {
        const auto OldSize = this->size();
        // std::remove shifts the kept elements forward in their order, and erase then cuts off the
        // leftover tail. Removing 2 from {2, 5, 2} leaves {5} and returns 2.
        this->erase(std::remove(this->begin(), this->end(), Item), this->end());
        return static_cast<int32>(OldSize - this->size());
    }
    // Index must be valid; later elements move down by one, keeping their order.
    void RemoveAt(int32 Index) { this->erase(this->begin() + Index); }
    // Index may equal Num(), which appends.
    void Insert(const T& Item, int32 Index) { this->insert(this->begin() + Index, Item); }

    T* GetData() { return this->data(); }
    const T* GetData() const { return this->data(); }
    T& Last() { return this->back(); }
    const T& Last() const { return this->back(); }
};
