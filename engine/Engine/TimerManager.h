#pragma once

#include "Containers/Array.h"
#include "CoreTypes.h"
#include "Engine/TimerHandle.h"
#include "Templates/Function.h"
#include "TimerDelegate.h"

#include <type_traits>

/**
 * Calls delegates after a delay, once or in a loop, on a clock of its own that the world advances once a frame
 * after its actors have ticked. Times are in seconds; the clock is kept in double precision.
 */
class FTimerManager
{
public:
    FTimerManager() = default;
    FTimerManager(const FTimerManager&) = delete;
    FTimerManager& operator=(const FTimerManager&) = delete;

    /**
     * Calls Object's Method InFirstDelay seconds from now (InRate seconds when InFirstDelay is negative), then,
     * when bInLoop, every InRate seconds. A timer already in InOutHandle is cleared first; a rate that is not above
     * zero sets nothing and leaves InOutHandle invalid.
     */
    template <typename UserClass>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* Object,
                  std::type_identity_t<FTimerDelegate::TMethodPtr<UserClass>> Method, float InRate,
                  bool bInLoop = false, float InFirstDelay = -1.f)
    {
        InternalSetTimer(InOutHandle, FTimerDelegate::CreateUObject<UserClass>(Object, Method), InRate, bInLoop,
                         InFirstDelay);
    }
    template <typename UserClass>
    void SetTimer(FTimerHandle& InOutHandle, UserClass* Object,
                  std::type_identity_t<FTimerDelegate::TConstMethodPtr<UserClass>> Method, float InRate,
                  bool bInLoop = false, float InFirstDelay = -1.f)
    {
        InternalSetTimer(InOutHandle, FTimerDelegate::CreateUObject<UserClass>(Object, Method), InRate, bInLoop,
                         InFirstDelay);
    }
    /** As above, calling a delegate. */
    void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool bInLoop = false,
                  float InFirstDelay = -1.f);
    /** As above, calling a callable. */
    void SetTimer(FTimerHandle& InOutHandle, TFunction<void()> Callback, float InRate, bool bInLoop = false,
                  float InFirstDelay = -1.f);
    /** As above, calling nothing: a countdown to read the remaining and elapsed seconds from. */
    void SetTimer(FTimerHandle& InOutHandle, float InRate, bool bInLoop, float InFirstDelay = -1.f);

    /** Calls the target once, on the next Tick whatever its DeltaTime (the Tick after, when set within a Tick). */
    template <typename UserClass>
    FTimerHandle SetTimerForNextTick(UserClass* Object,
                                     std::type_identity_t<FTimerDelegate::TMethodPtr<UserClass>> Method)
    {
        return InternalSetTimerForNextTick(FTimerDelegate::CreateUObject<UserClass>(Object, Method));
    }
    FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate);
    FTimerHandle SetTimerForNextTick(TFunction<void()> Callback);

    /** Removes the timer (it is not called again, even later in the Tick in progress) and invalidates the handle. */
    void ClearTimer(FTimerHandle& InHandle);
    /** Removes every timer whose delegate was bound to this object, alive or not. */
    void ClearAllTimersForObject(const void* Object);

    /** Stops the timer's clock; it keeps its remaining seconds. */
    void PauseTimer(FTimerHandle InHandle);
    /** Restarts a paused timer with the seconds it had left. */
    void UnPauseTimer(FTimerHandle InHandle);

    /** True while the timer is set: running, paused or being called. */
    bool TimerExists(FTimerHandle InHandle) const;
    /** True while the timer is set and not paused. */
    bool IsTimerActive(FTimerHandle InHandle) const;
    bool IsTimerPaused(FTimerHandle InHandle) const;
    /** Seconds between calls of the timer; -1 when there is none. */
    float GetTimerRate(FTimerHandle InHandle) const;
    /** Rate minus remaining seconds, as the engine reports it; -1 when there is no timer. */
    float GetTimerElapsed(FTimerHandle InHandle) const;
    /** Seconds until the timer's next call; -1 when there is none. */
    float GetTimerRemaining(FTimerHandle InHandle) const;

    /** Advances the clock by DeltaTime seconds and calls every timer due by then, earliest first. */
    void Tick(float DeltaTime);

private:
    enum class ETimerStatus : uint8
    {
        Active,    // in the heap
        Pending,   // set or resumed within the Tick in progress; enters the heap when it ends
        Paused,
        Executing, // its delegate is being called
    };

    struct FTimerData
    {
        FTimerHandle Handle; // invalid while the slot is free
        FTimerDelegate Delegate;
        const void* Object = nullptr; // the bound object, for ClearAllTimersForObject
        double DueTime = 0.0;         // on the manager clock; while paused, the seconds that were left
        float Rate = 0.f;
        bool bLoop = false;
        bool bRequiresDelegate = false; // bound when set: removed once nothing is left to call
        ETimerStatus Status = ETimerStatus::Active;
        int32 HeapPosition = -1;
    };

    // Handles name slots with FTimerHandle::IndexBits bits.
    static constexpr int32 MaxTimers = int32(FTimerHandle::IndexMask) + 1;

    void InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate&& Delegate, float InRate, bool bInLoop,
                          float InFirstDelay);
    FTimerHandle InternalSetTimerForNextTick(FTimerDelegate&& Delegate);
    FTimerHandle AddTimer(FTimerDelegate&& Delegate, float Rate, bool bLoop, double Delay);
    void Schedule(int32 Index);
    void RemoveTimer(int32 Index);
    void FireEarliest();
    void ActivatePending();

    FTimerData* FindTimer(FTimerHandle Handle);
    const FTimerData* FindTimer(FTimerHandle Handle) const;

    bool IsEarlier(int32 IndexA, int32 IndexB) const;
    void HeapPush(int32 Index);
    void HeapRemove(int32 Index);
    void HeapPlace(int32 Position, int32 Index);
    void SiftUp(int32 Position);
    void SiftDown(int32 Position);

    TArray<FTimerData> Timers;
    TArray<int32> FreeIndices;
    TArray<int32> ActiveHeap; // indices into Timers, a binary heap on (due time, set order)
    TArray<FTimerHandle> PendingHandles;
    double InternalTime = 0.0;
    bool bTicking = false;
};
