#include "TimerManager.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace
{
constexpr int32 NoHeapPosition = -1;
/** How many periods a loop still owes within one Tick before it drops them and waits for the next Tick: a period
 *  far below the Tick's time (or too small to move the due time on at all) would otherwise never let Tick end. */
constexpr double MaxPeriodsOwedInOneTick = 1000.0;

/** Shared by every manager, so a handle from one never names a timer of another. */
uint64 NextSerialNumber()
{
    static std::atomic<uint64> LastSerialNumber{0};
    return ++LastSerialNumber;
}
} // namespace

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool bInLoop,
                             float InFirstDelay)
{
    InternalSetTimer(InOutHandle, FTimerDelegate(InDelegate), InRate, bInLoop, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void()> Callback, float InRate, bool bInLoop,
                             float InFirstDelay)
{
    InternalSetTimer(InOutHandle, FTimerDelegate::CreateLambda(std::move(Callback)), InRate, bInLoop, InFirstDelay);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, float InRate, bool bInLoop, float InFirstDelay)
{
    InternalSetTimer(InOutHandle, FTimerDelegate(), InRate, bInLoop, InFirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& InDelegate)
{
    return InternalSetTimerForNextTick(FTimerDelegate(InDelegate));
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void()> Callback)
{
    return InternalSetTimerForNextTick(FTimerDelegate::CreateLambda(std::move(Callback)));
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate&& Delegate, float InRate, bool bInLoop,
                                     float InFirstDelay)
{
    ClearTimer(InOutHandle); // the old timer goes whether or not a new one is set
    if (!(InRate > 0.f))
    {
        return; // a rate of zero, below or NaN sets nothing
    }
    const double Delay = InFirstDelay >= 0.f ? double(InFirstDelay) : double(InRate);
    InOutHandle = AddTimer(std::move(Delegate), InRate, bInLoop, Delay);
}

FTimerHandle FTimerManager::InternalSetTimerForNextTick(FTimerDelegate&& Delegate)
{
    // Due now: the next Tick reaches it even with a DeltaTime of zero.
    return AddTimer(std::move(Delegate), 0.f, false, 0.0);
}

FTimerHandle FTimerManager::AddTimer(FTimerDelegate&& Delegate, float Rate, bool bLoop, double Delay)
{
    int32 Index = -1;
    if (!FreeIndices.IsEmpty())
    {
        Index = FreeIndices.Last();
        FreeIndices.pop_back();
    }
    else if (Timers.Num() < MaxTimers)
    {
        Index = Timers.AddDefaulted();
    }
    else
    {
        return FTimerHandle(); // every slot the handle can name is taken
    }

    FTimerData& Timer = Timers[Index];
    Timer.Handle = FTimerHandle(Index, NextSerialNumber());
    Timer.Object = Delegate.GetObjectForTimerManager();
    Timer.bRequiresDelegate = Delegate.IsBound();
    Timer.Delegate = std::move(Delegate);
    Timer.DueTime = InternalTime + Delay;
    Timer.Rate = Rate;
    Timer.bLoop = bLoop;
    Schedule(Index);
    return Timer.Handle;
}

void FTimerManager::Schedule(int32 Index)
{
    FTimerData& Timer = Timers[Index];
    if (bTicking)
    {
        // Set within a callback: waits for the next Tick even when already due.
        Timer.Status = ETimerStatus::Pending;
        PendingHandles.Add(Timer.Handle);
        return;
    }
    Timer.Status = ETimerStatus::Active;
    HeapPush(Index);
}

void FTimerManager::RemoveTimer(int32 Index)
{
    if (Timers[Index].Status == ETimerStatus::Active)
    {
        HeapRemove(Index);
    }
    // A pending entry goes stale with the handle; an executing delegate is held by Tick until its call returns.
    Timers[Index] = FTimerData();
    FreeIndices.Add(Index);
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
    if (FindTimer(InHandle))
    {
        RemoveTimer(InHandle.GetIndex());
    }
    InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
    if (!Object)
    {
        return; // callables have no object; null must not match them
    }
    for (int32 Index = 0; Index < Timers.Num(); ++Index)
    {
        if (Timers[Index].Handle.IsValid() && Timers[Index].Object == Object)
        {
            RemoveTimer(Index);
        }
    }
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = FindTimer(InHandle);
    if (!Timer || Timer->Status == ETimerStatus::Paused)
    {
        return;
    }
    const int32 Index = InHandle.GetIndex();
    if (Timer->Status == ETimerStatus::Executing && !Timer->bLoop)
    {
        RemoveTimer(Index); // a one-shot pausing itself has already made its only call
        return;
    }
    if (Timer->Status == ETimerStatus::Active)
    {
        HeapRemove(Index);
    }
    Timer->DueTime = std::max(0.0, Timer->DueTime - InternalTime);
    Timer->Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
    FTimerData* Timer = FindTimer(InHandle);
    if (!Timer || Timer->Status != ETimerStatus::Paused)
    {
        return;
    }
    Timer->DueTime += InternalTime;
    Schedule(InHandle.GetIndex());
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
    return FindTimer(InHandle) != nullptr;
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer && Timer->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer && Timer->Status == ETimerStatus::Paused;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer ? Timer->Rate : -1.f;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    return Timer ? Timer->Rate - GetTimerRemaining(InHandle) : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
    const FTimerData* Timer = FindTimer(InHandle);
    if (!Timer)
    {
        return -1.f;
    }
    if (Timer->Status == ETimerStatus::Paused)
    {
        return float(Timer->DueTime);
    }
    // Overdue only while waiting its turn within a Tick: it reads as due now.
    return float(std::max(0.0, Timer->DueTime - InternalTime));
}

void FTimerManager::Tick(float DeltaTime)
{
    if (bTicking)
    {
        return; // ticked from a callback: the Tick in progress already covers this frame
    }
    InternalTime += std::max(0.f, DeltaTime); // the clock never runs backwards
    bTicking = true;
    while (!ActiveHeap.IsEmpty() && Timers[ActiveHeap[0]].DueTime <= InternalTime)
    {
        FireEarliest();
    }
    bTicking = false;
    ActivatePending();
}

void FTimerManager::FireEarliest()
{
    const int32 Index = ActiveHeap[0];
    HeapRemove(Index);
    FTimerData& Timer = Timers[Index];
    const FTimerHandle Handle = Timer.Handle;
    Timer.Status = ETimerStatus::Executing;
    const double DueBefore = Timer.DueTime;
    if (Timer.bLoop)
    {
        Timer.DueTime += Timer.Rate; // one call per period, even when several periods fit in this Tick
    }
    const bool bDropOwedPeriods = Timer.bLoop && Timer.DueTime <= InternalTime &&
                                  (Timer.DueTime == DueBefore ||
                                   InternalTime - Timer.DueTime >= MaxPeriodsOwedInOneTick * Timer.Rate);
    // Held outside the slot: the call may add timers (moving the slots) or clear this one.
    FTimerDelegate Delegate = std::move(Timer.Delegate);
    Delegate.ExecuteIfBound();

    FTimerData* After = FindTimer(Handle);
    if (!After)
    {
        return; // cleared or replaced by its own call
    }
    After->Delegate = std::move(Delegate);
    if (After->Status != ETimerStatus::Executing)
    {
        return; // paused, or paused and resumed, by its own call
    }
    // A delegate whose object is gone (before or during the call) ends the timer.
    if (After->bLoop && (!After->bRequiresDelegate || After->Delegate.IsBound()))
    {
        if (bDropOwedPeriods)
        {
            After->DueTime = InternalTime + After->Rate;
            After->Status = ETimerStatus::Pending;
            PendingHandles.Add(Handle);
            return;
        }
        After->Status = ETimerStatus::Active;
        HeapPush(Index); // due again within this Tick when its period is shorter than the DeltaTime
        return;
    }
    RemoveTimer(Index);
}

void FTimerManager::ActivatePending()
{
    for (const FTimerHandle Handle : PendingHandles)
    {
        FTimerData* Timer = FindTimer(Handle);
        if (Timer && Timer->Status == ETimerStatus::Pending) // a handle resumed twice is listed twice
        {
            Timer->Status = ETimerStatus::Active;
            HeapPush(Handle.GetIndex());
        }
    }
    PendingHandles.Reset();
}

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle Handle)
{
    return const_cast<FTimerData*>(std::as_const(*this).FindTimer(Handle));
}

const FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle Handle) const
{
    if (!Handle.IsValid())
    {
        return nullptr;
    }
    const int32 Index = Handle.GetIndex();
    return Index < Timers.Num() && Timers[Index].Handle == Handle ? &Timers[Index] : nullptr;
}

bool FTimerManager::IsEarlier(int32 IndexA, int32 IndexB) const
{
    const FTimerData& A = Timers[IndexA];
    const FTimerData& B = Timers[IndexB];
    if (A.DueTime != B.DueTime)
    {
        return A.DueTime < B.DueTime;
    }
    return A.Handle.Handle < B.Handle.Handle; // the serial number in the high bits orders ties by when they were set
}

void FTimerManager::HeapPush(int32 Index)
{
    ActiveHeap.Add(Index);
    HeapPlace(ActiveHeap.Num() - 1, Index);
    SiftUp(ActiveHeap.Num() - 1);
}

void FTimerManager::HeapRemove(int32 Index)
{
    const int32 Position = Timers[Index].HeapPosition;
    const int32 Moved = ActiveHeap.Last();
    ActiveHeap.pop_back();
    Timers[Index].HeapPosition = NoHeapPosition;
    if (Moved == Index)
    {
        return;
    }
    HeapPlace(Position, Moved);
    SiftUp(Position);
    SiftDown(Timers[Moved].HeapPosition);
}

void FTimerManager::HeapPlace(int32 Position, int32 Index)
{
    ActiveHeap[Position] = Index;
    Timers[Index].HeapPosition = Position;
}

void FTimerManager::SiftUp(int32 Position)
{
    while (Position > 0)
    {
        const int32 Parent = (Position - 1) / 2;
        const int32 Index = ActiveHeap[Position];
        if (!IsEarlier(Index, ActiveHeap[Parent]))
        {
            return;
        }
        HeapPlace(Position, ActiveHeap[Parent]);
        HeapPlace(Parent, Index);
        Position = Parent;
    }
}

void FTimerManager::SiftDown(int32 Position)
{
    for (;;)
    {
        const int32 Left = 2 * Position + 1;
        if (Left >= ActiveHeap.Num())
        {
            return;
        }
        const int32 Right = Left + 1;
        const int32 Child = Right < ActiveHeap.Num() && IsEarlier(ActiveHeap[Right], ActiveHeap[Left]) ? Right : Left;
        const int32 Index = ActiveHeap[Position];
        if (!IsEarlier(ActiveHeap[Child], Index))
        {
            return;
        }
        HeapPlace(Position, ActiveHeap[Child]);
        HeapPlace(Child, Index);
        Position = Child;
    }
}
