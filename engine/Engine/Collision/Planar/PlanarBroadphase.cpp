#include "Collision/Planar/PlanarBroadphase.h"

#include "Collision/Planar/PlanarTolerances.h"

#include <algorithm>
#include <cmath>

namespace
{
// A shape over more cells than this (a long floor) is kept in a list every query scans: listing it in each of
// its cells would make inserting and moving it cost its length, and a long query would meet it many times.
constexpr int64 MaxCellsPerShape = 64;

// Cell coordinates are clamped to this so that far or endless bounds cannot overflow; the outermost cells
// then hold everything beyond.
constexpr double MaxCellCoordinate = double(1 << 30);

// Room a new cell makes at once, so that a cell filling up with characters seldom grows its list.
constexpr int32 MinCellCapacity = 8;
} // namespace

FPlanarBroadphase::FPlanarBroadphase(double CellSize)
{
    checkf(CellSize > 0.0, "FPlanarBroadphase needs a positive cell size");
    InverseCellSize = 1.0 / CellSize;
}

bool FPlanarBroadphase::Insert(int32 Id, const FPlanarShape& Shape)
{
    if (Id < 0 || Contains(Id))
    {
        return false;
    }
    if (Id >= Entries.Num())
    {
        Entries.AddDefaulted(Id + 1 - Entries.Num());
    }
    FEntry& Entry = Entries[Id];
    Entry.Shape = Shape;
    Entry.Bounds = Shape.GetBounds();
    Entry.bHeld = true;
    Link(Id);
    ++NumShapes;
    return true;
}

bool FPlanarBroadphase::Remove(int32 Id)
{
    if (!Contains(Id))
    {
        return false;
    }
    Unlink(Id);
    Entries[Id].bHeld = false;
    --NumShapes;
    return true;
}

bool FPlanarBroadphase::Update(int32 Id, const FPlanarShape& Shape)
{
    if (!Contains(Id))
    {
        return false;
    }
    FEntry& Entry = Entries[Id];
    const FPlanarBounds NewBounds = Shape.GetBounds();
    Entry.Shape = Shape;
    if (GetCellRange(NewBounds) == Entry.Cells)
    {
        Entry.Bounds = NewBounds; // a small move inside the same cells needs no relinking
        RefreshCellBounds(Id);
        return true;
    }
    Unlink(Id);
    Entry.Bounds = NewBounds;
    Link(Id);
    return true;
}

bool FPlanarBroadphase::Contains(int32 Id) const
{
    return Entries.IsValidIndex(Id) && Entries[Id].bHeld;
}

const FPlanarShape& FPlanarBroadphase::GetShape(int32 Id) const
{
    check(Contains(Id));
    return Entries[Id].Shape;
}

void FPlanarBroadphase::Query(const FPlanarBounds& Bounds, TArray<int32>& OutIds) const
{
    OutIds.Reset();
    const FCellRange Range = GetCellRange(Bounds);
    // A query wider than the occupied cells (a long ray) walks the cells that exist instead of the empty ones.
    if (Range.NumCells() <= int64(CellTable.Num()))
    {
        GatherFromCells(Bounds, Range, OutIds);
    }
    else
    {
        GatherFromAllCells(Bounds, Range, OutIds);
    }
    for (const int32 Id : OversizedIds)
    {
        if (Bounds.Intersects(Entries[Id].Bounds))
        {
            OutIds.Add(Id);
        }
    }
    std::sort(OutIds.begin(), OutIds.end());
}

void FPlanarBroadphase::QuerySweep(const FPlanarShape& Shape, const FPlanarVector& Delta, TArray<int32>& OutIds) const
{
    const FPlanarBounds Start = Shape.GetBounds();
    Query(Start.Union(Start.ShiftBy(Delta)).ExpandBy(PlanarTolerances::TouchDistance), OutIds);
}

void FPlanarBroadphase::QueryRay(const FPlanarVector& Start, const FPlanarVector& End, TArray<int32>& OutIds) const
{
    Query(FPlanarBounds::FromPoints(Start, End).ExpandBy(PlanarTolerances::TouchDistance), OutIds);
}

uint64 FPlanarBroadphase::HashKey(uint64 Key)
{
    // Mixes both cell coordinates into every bit, so that a row of cells does not crowd a few slots.
    Key ^= Key >> 30;
    Key *= 0xbf58476d1ce4e5b9ull;
    Key ^= Key >> 27;
    Key *= 0x94d049bb133111ebull;
    Key ^= Key >> 31;
    return Key;
}

FPlanarBroadphase::FCellRange FPlanarBroadphase::GetCellRange(const FPlanarBounds& Bounds) const
{
    return {ToCell(Bounds.Min.Y), ToCell(Bounds.Min.Z), ToCell(Bounds.Max.Y), ToCell(Bounds.Max.Z)};
}

int32 FPlanarBroadphase::ToCell(double Coordinate) const
{
    const double Cell = std::floor(Coordinate * InverseCellSize);
    if (!(Cell > -MaxCellCoordinate))
    {
        return static_cast<int32>(-MaxCellCoordinate); // also catches NaN
    }
    return static_cast<int32>(std::min(Cell, MaxCellCoordinate));
}

uint64 FPlanarBroadphase::MakeKey(int32 CellY, int32 CellZ)
{
    return (uint64(uint32(CellY)) << 32) | uint64(uint32(CellZ));
}

const FPlanarBroadphase::FCell* FPlanarBroadphase::FindCell(int32 CellY, int32 CellZ) const
{
    if (Slots.IsEmpty())
    {
        return nullptr;
    }
    const uint64 Key = MakeKey(CellY, CellZ);
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (uint64 Slot = HashKey(Key) & Mask;; Slot = (Slot + 1) & Mask)
    {
        const FCellSlot& Probe = Slots[int32(Slot)];
        if (Probe.CellIndex < 0)
        {
            return nullptr;
        }
        if (Probe.Key == Key)
        {
            return &CellTable[Probe.CellIndex];
        }
    }
}

FPlanarBroadphase::FCell& FPlanarBroadphase::FindLinkedCell(int32 CellY, int32 CellZ)
{
    const FCell* Cell = FindCell(CellY, CellZ);
    check(Cell != nullptr);
    return const_cast<FCell&>(*Cell);
}

FPlanarBroadphase::FCell& FPlanarBroadphase::FindOrAddCell(int32 CellY, int32 CellZ)
{
    if (2 * (CellTable.Num() - FreeCells.Num() + 1) > Slots.Num())
    {
        GrowSlots();
    }
    const uint64 Key = MakeKey(CellY, CellZ);
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (uint64 Slot = HashKey(Key) & Mask;; Slot = (Slot + 1) & Mask)
    {
        FCellSlot& Probe = Slots[int32(Slot)];
        if (Probe.CellIndex < 0)
        {
            Probe.Key = Key;
            Probe.CellIndex = TakeFreeCell();
            CellTable[Probe.CellIndex].CellY = CellY;
            CellTable[Probe.CellIndex].CellZ = CellZ;
            return CellTable[Probe.CellIndex];
        }
        if (Probe.Key == Key)
        {
            return CellTable[Probe.CellIndex];
        }
    }
}

// An emptied cell's memory goes to the next new cell: shapes roaming into fresh cells allocate nothing.
int32 FPlanarBroadphase::TakeFreeCell()
{
    if (FreeCells.IsEmpty())
    {
        CellTable.AddDefaulted(1);
        CellTable.Last().Items.reserve(MinCellCapacity);
        return CellTable.Num() - 1;
    }
    const int32 CellIndex = FreeCells.Last();
    FreeCells.pop_back();
    return CellIndex;
}

// Linear probing: the slots after the freed one that would no longer be reached from their home slot move back.
void FPlanarBroadphase::FreeCell(int32 CellY, int32 CellZ)
{
    const uint64 Mask = uint64(Slots.Num() - 1);
    const uint64 Key = MakeKey(CellY, CellZ);
    uint64 Hole = HashKey(Key) & Mask;
    while (Slots[int32(Hole)].Key != Key || Slots[int32(Hole)].CellIndex < 0)
    {
        Hole = (Hole + 1) & Mask;
    }
    FreeCells.Add(Slots[int32(Hole)].CellIndex);
    Slots[int32(Hole)].CellIndex = -1;
    for (uint64 Next = (Hole + 1) & Mask; Slots[int32(Next)].CellIndex >= 0; Next = (Next + 1) & Mask)
    {
        const uint64 Home = HashKey(Slots[int32(Next)].Key) & Mask;
        const bool bReachableFromHome = ((Next - Home) & Mask) < ((Next - Hole) & Mask);
        if (!bReachableFromHome)
        {
            Slots[int32(Hole)] = Slots[int32(Next)];
            Slots[int32(Next)].CellIndex = -1;
            Hole = Next;
        }
    }
}

void FPlanarBroadphase::GrowSlots()
{
    constexpr int32 MinSlots = 64;
    const int32 NewNum = std::max(MinSlots, 2 * Slots.Num());
    Slots.Reset();
    Slots.SetNum(NewNum);
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (int32 CellIndex = 0; CellIndex < CellTable.Num(); ++CellIndex)
    {
        if (CellTable[CellIndex].Items.IsEmpty())
        {
            continue; // a free cell: every linked cell holds a shape
        }
        const uint64 Key = MakeKey(CellTable[CellIndex].CellY, CellTable[CellIndex].CellZ);
        uint64 Slot = HashKey(Key) & Mask;
        while (Slots[int32(Slot)].CellIndex >= 0)
        {
            Slot = (Slot + 1) & Mask;
        }
        Slots[int32(Slot)] = {Key, CellIndex};
    }
}

void FPlanarBroadphase::Link(int32 Id)
{
    FEntry& Entry = Entries[Id];
    Entry.Cells = GetCellRange(Entry.Bounds);
    Entry.bOversized = Entry.Cells.NumCells() > MaxCellsPerShape;
    if (Entry.bOversized)
    {
        OversizedIds.Add(Id);
        return;
    }
    const FCellItem Item{Entry.Bounds, Id, Entry.Cells.MinY, Entry.Cells.MinZ};
    for (int32 CellY = Entry.Cells.MinY; CellY <= Entry.Cells.MaxY; ++CellY)
    {
        for (int32 CellZ = Entry.Cells.MinZ; CellZ <= Entry.Cells.MaxZ; ++CellZ)
        {
            FindOrAddCell(CellY, CellZ).Items.Add(Item);
        }
    }
}

// Emptied cells keep their memory for the cells shapes move into next, so moving shapes allocate nothing.
void FPlanarBroadphase::Unlink(int32 Id)
{
    const FEntry& Entry = Entries[Id];
    if (Entry.bOversized)
    {
        OversizedIds.Remove(Id);
        return;
    }
    for (int32 CellY = Entry.Cells.MinY; CellY <= Entry.Cells.MaxY; ++CellY)
    {
        for (int32 CellZ = Entry.Cells.MinZ; CellZ <= Entry.Cells.MaxZ; ++CellZ)
        {
            TArray<FCellItem>& Items = FindLinkedCell(CellY, CellZ).Items;
            const auto Found = std::find_if(Items.begin(), Items.end(), [Id](const FCellItem& Item) { return Item.Id == Id; });
            if (Found != Items.end())
            {
                *Found = Items.Last();
                Items.pop_back();
            }
            if (Items.IsEmpty())
            {
                FreeCell(CellY, CellZ);
            }
        }
    }
}

void FPlanarBroadphase::RefreshCellBounds(int32 Id)
{
    const FEntry& Entry = Entries[Id];
    if (Entry.bOversized)
    {
        return;
    }
    for (int32 CellY = Entry.Cells.MinY; CellY <= Entry.Cells.MaxY; ++CellY)
    {
        for (int32 CellZ = Entry.Cells.MinZ; CellZ <= Entry.Cells.MaxZ; ++CellZ)
        {
            for (FCellItem& Item : FindLinkedCell(CellY, CellZ).Items)
            {
                Item.Bounds = Item.Id == Id ? Entry.Bounds : Item.Bounds;
            }
        }
    }
}

void FPlanarBroadphase::GatherFromCells(const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds) const
{
    for (int32 CellY = Range.MinY; CellY <= Range.MaxY; ++CellY)
    {
        for (int32 CellZ = Range.MinZ; CellZ <= Range.MaxZ; ++CellZ)
        {
            if (const FCell* Cell = FindCell(CellY, CellZ))
            {
                GatherCell(*Cell, Bounds, Range, OutIds);
            }
        }
    }
}

void FPlanarBroadphase::GatherFromAllCells(const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds) const
{
    for (const FCell& Cell : CellTable)
    {
        GatherCell(Cell, Bounds, Range, OutIds);
    }
}

// A shape over several cells is reported once: from the first cell it shares with the query.
void FPlanarBroadphase::GatherCell(const FCell& Cell, const FPlanarBounds& Bounds, const FCellRange& Range,
                                   TArray<int32>& OutIds)
{
    for (const FCellItem& Item : Cell.Items)
    {
        const bool bFirstSharedCell =
            Cell.CellY == std::max(Item.FirstCellY, Range.MinY) && Cell.CellZ == std::max(Item.FirstCellZ, Range.MinZ);
        if (bFirstSharedCell && Bounds.Intersects(Item.Bounds))
        {
            OutIds.Add(Item.Id);
        }
    }
}
