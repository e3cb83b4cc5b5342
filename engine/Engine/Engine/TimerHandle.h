#pragma once

#include "CoreTypes.h"

/**
 * Names one timer of a timer manager. Zero is the invalid handle; every timer ever set gets a new value, so a
 * handle kept after its timer is gone never names a later timer.
 */
struct FTimerHandle
{
    FTimerHandle() = default;

    /** True once a timer has been set into this handle (the timer may have finished since). */
    bool IsValid() const { return Handle != 0; }
    /** Forgets the timer; it keeps running if it was not cleared. */
    void Invalidate() { Handle = 0; }

    friend bool operator==(FTimerHandle A, FTimerHandle B) { return A.Handle == B.Handle; }

private:
    friend class FTimerManager;

    // The slot index sits in the low bits for a lookup without hashing; the serial number above it never repeats.
    static constexpr uint32 IndexBits = 24;
    static constexpr uint64 IndexMask = (uint64(1) << IndexBits) - 1;

    FTimerHandle(int32 Index, uint64 SerialNumber) : Handle((SerialNumber << IndexBits) | uint64(Index)) {}

    int32 GetIndex() const { return int32(Handle & IndexMask); }

    uint64 Handle = 0;
};
