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

// The cells of a square tile, 2 to this power on a side, take a run of neighbouring slots, so that a query over
// neighbouring cells reads neighbouring cache lines. Larger tiles leave more of each run empty.
constexpr int32 TileCellsLog2 = 1;
constexpr int32 TileCellsMask = (1 << TileCellsLog2) - 1;

// Mixes both tile coordinates into every bit, so that a row of tiles does not crowd a few slots.
uint64 HashTile(int32 TileY, int32 TileZ)
{
    uint64 Key = (uint64(uint32(TileY)) << 32) | uint64(uint32(TileZ));
    Key ^= Key >> 30;
    Key *= 0xbf58476d1ce4e5b9ull;
    Key ^= Key >> 27;
    Key *= 0x94d049bb133111ebull;
    Key ^= Key >> 31;
    return Key;
}
} // namespace

FPlanarBroadphase::FPlanarBroadphase(double CellSize)
{
    checkf(CellSize > 0.0, "FPlanarBroadphase needs a positive cell size");
    InverseCellSize = 1.0 / CellSize;
}

bool FPlanarBroadphase::Insert(int32 Id, const FPlanarShape& Shape)
{
    if (Id < 0 || Id > MaxId || Contains(Id))
    {
        return false;
    }
    if (Id >= Entries.Num())
    {
        Entries.AddDefaulted(Id + 1 - Entries.Num());
        Bounds.AddDefaulted(Id + 1 - Bounds.Num());
    }
    FEntry& Entry = Entries[Id];
    Entry.Shape = Shape;
    Entry.Normals = FPlanarEdgeNormals::Of(Shape);
    Entry.bHeld = true;
    Bounds[Id] = Shape.GetBounds();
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
    Entry.Normals = FPlanarEdgeNormals::Of(Shape);
    if (GetCellRange(NewBounds) == Entry.Cells)
    {
        Bounds[Id] = NewBounds; // a move inside the same cells touches no cell
        return true;
    }
    Unlink(Id);
    Bounds[Id] = NewBounds;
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

const FPlanarEdgeNormals& FPlanarBroadphase::GetEdgeNormals(int32 Id) const
{
    check(Contains(Id));
    return Entries[Id].Normals;
}

void FPlanarBroadphase::Query(const FPlanarBounds& QueryBounds, TArray<int32>& OutIds) const
{
    OutIds.Reset();
    const FCellRange Range = GetCellRange(QueryBounds);
    // A query wider than the occupied cells (a long ray) walks the cells that exist instead of the empty ones.
    if (Range.NumCells() <= int64(NumCells))
    {
        GatherFromCells(QueryBounds, Range, OutIds);
    }
    else
    {
        GatherFromAllCells(QueryBounds, Range, OutIds);
    }
    for (const int32 Id : OversizedIds)
    {
        if (QueryBounds.Intersects(Bounds[Id]))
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

FPlanarBroadphase::FCellRange FPlanarBroadphase::GetCellRange(const FPlanarBounds& Box) const
{
    return {ToCell(Box.Min.Y), ToCell(Box.Min.Z), ToCell(Box.Max.Y), ToCell(Box.Max.Z)};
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

// The cells of a tile take consecutive slots after the tile's hashed start.
uint64 FPlanarBroadphase::GetHomeSlot(int32 CellY, int32 CellZ) const
{
    const uint64 TileStart = HashTile(CellY >> TileCellsLog2, CellZ >> TileCellsLog2) << (2 * TileCellsLog2);
    const uint64 InTile = uint64(((CellY & TileCellsMask) << TileCellsLog2) | (CellZ & TileCellsMask));
    return (TileStart | InTile) & uint64(Slots.Num() - 1);
}

const FPlanarBroadphase::FCellSlot* FPlanarBroadphase::FindCell(int32 CellY, int32 CellZ) const
{
    if (NumCells == 0)
    {
        return nullptr;
    }
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (uint64 Slot = GetHomeSlot(CellY, CellZ);; Slot = (Slot + 1) & Mask)
    {
        const FCellSlot& Probe = Slots[int32(Slot)];
        if (Probe.IsFree())
        {
            return nullptr;
        }
        if (Probe.Is(CellY, CellZ))
        {
            return &Probe;
        }
    }
}

int32 FPlanarBroadphase::FindSlot(int32 CellY, int32 CellZ) const
{
    const FCellSlot* Cell = FindCell(CellY, CellZ);
    check(Cell != nullptr);
    return int32(Cell - Slots.data());
}

FPlanarBroadphase::FCellSlot& FPlanarBroadphase::FindOrAddCell(int32 CellY, int32 CellZ)
{
    if (2 * (NumCells + 1) > Slots.Num())
    {
        GrowSlots();
    }
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (uint64 Slot = GetHomeSlot(CellY, CellZ);; Slot = (Slot + 1) & Mask)
    {
        FCellSlot& Probe = Slots[int32(Slot)];
        if (Probe.IsFree())
        {
            Probe.CellY = CellY;
            Probe.CellZ = CellZ;
            ++NumCells; // held from its first item on
            return Probe;
        }
        if (Probe.Is(CellY, CellZ))
        {
            return Probe;
        }
    }
}

// Linear probing: the slots after the freed one that would no longer be reached from their home slot move back.
void FPlanarBroadphase::FreeSlot(int32 Freed)
{
    const uint64 Mask = uint64(Slots.Num() - 1);
    uint64 Hole = uint64(Freed);
    --NumCells;
    for (uint64 Next = (Hole + 1) & Mask; !Slots[int32(Next)].IsFree(); Next = (Next + 1) & Mask)
    {
        const uint64 Home = GetHomeSlot(Slots[int32(Next)].CellY, Slots[int32(Next)].CellZ);
        const bool bReachableFromHome = ((Next - Home) & Mask) < ((Next - Hole) & Mask);
        if (!bReachableFromHome)
        {
            Slots[int32(Hole)] = Slots[int32(Next)];
            Slots[int32(Next)].NumItems = 0;
            Slots[int32(Next)].Overflow = -1;
            Hole = Next;
        }
    }
}

void FPlanarBroadphase::GrowSlots()
{
    constexpr int32 MinSlots = 64;
    TArray<FCellSlot> Old = std::move(Slots);
    Slots = TArray<FCellSlot>();
    Slots.SetNum(std::max(MinSlots, 2 * Old.Num()));
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (const FCellSlot& Cell : Old)
    {
        if (Cell.IsFree())
        {
            continue;
        }
        uint64 Slot = GetHomeSlot(Cell.CellY, Cell.CellZ);
        while (!Slots[int32(Slot)].IsFree())
        {
            Slot = (Slot + 1) & Mask;
        }
        Slots[int32(Slot)] = Cell;
    }
}

FPlanarBroadphase::FCellItem& FPlanarBroadphase::GetItem(FCellSlot& Cell, int32 Index)
{
    return Index < InlineItems ? Cell.Items[Index] : OverflowLists[Cell.Overflow][Index - InlineItems];
}

const FPlanarBroadphase::FCellItem& FPlanarBroadphase::GetItem(const FCellSlot& Cell, int32 Index) const
{
    return Index < InlineItems ? Cell.Items[Index] : OverflowLists[Cell.Overflow][Index - InlineItems];
}

// A crowded cell takes an emptied overflow list when there is one: cells that fill and empty allocate nothing.
void FPlanarBroadphase::AddItem(FCellSlot& Cell, FCellItem Item)
{
    if (Cell.NumItems < InlineItems)
    {
        Cell.Items[Cell.NumItems++] = Item;
        return;
    }
    if (Cell.Overflow < 0)
    {
        if (FreeOverflowLists.IsEmpty())
        {
            FreeOverflowLists.Add(OverflowLists.AddDefaulted());
        }
        Cell.Overflow = FreeOverflowLists.Last();
        FreeOverflowLists.pop_back();
    }
    OverflowLists[Cell.Overflow].Add(Item);
    ++Cell.NumItems;
}

// The last item takes the removed one's place; an overflow list left empty goes back to the pool.
void FPlanarBroadphase::RemoveItem(FCellSlot& Cell, int32 Id)
{
    for (int32 Index = 0; Index < Cell.NumItems; ++Index)
    {
        if (int32(GetItem(Cell, Index).Id) != Id)
        {
            continue;
        }
        GetItem(Cell, Index) = GetItem(Cell, Cell.NumItems - 1);
        if (--Cell.NumItems >= InlineItems)
        {
            OverflowLists[Cell.Overflow].pop_back();
        }
        else if (Cell.Overflow >= 0)
        {
            FreeOverflowLists.Add(Cell.Overflow);
            Cell.Overflow = -1;
        }
        return;
    }
}

void FPlanarBroadphase::Link(int32 Id)
{
    FEntry& Entry = Entries[Id];
    Entry.Cells = GetCellRange(Bounds[Id]);
    Entry.bOversized = Entry.Cells.NumCells() > MaxCellsPerShape;
    if (Entry.bOversized)
    {
        OversizedIds.Add(Id);
        return;
    }
    for (int32 CellY = Entry.Cells.MinY; CellY <= Entry.Cells.MaxY; ++CellY)
    {
        for (int32 CellZ = Entry.Cells.MinZ; CellZ <= Entry.Cells.MaxZ; ++CellZ)
        {
            const FCellItem Item{uint32(Id), CellY == Entry.Cells.MinY, CellZ == Entry.Cells.MinZ};
            AddItem(FindOrAddCell(CellY, CellZ), Item);
        }
    }
}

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
            const int32 Slot = FindSlot(CellY, CellZ);
            RemoveItem(Slots[Slot], Id);
            if (Slots[Slot].IsFree())
            {
                FreeSlot(Slot);
            }
        }
    }
}

void FPlanarBroadphase::GatherFromCells(const FPlanarBounds& QueryBounds, const FCellRange& Range,
                                        TArray<int32>& OutIds) const
{
    for (int32 CellY = Range.MinY; CellY <= Range.MaxY; ++CellY)
    {
        for (int32 CellZ = Range.MinZ; CellZ <= Range.MaxZ; ++CellZ)
        {
            if (const FCellSlot* Cell = FindCell(CellY, CellZ))
            {
                GatherCell(*Cell, QueryBounds, Range, OutIds);
            }
        }
    }
}

void FPlanarBroadphase::GatherFromAllCells(const FPlanarBounds& QueryBounds, const FCellRange& Range,
                                           TArray<int32>& OutIds) const
{
    for (const FCellSlot& Cell : Slots)
    {
        if (!Cell.IsFree() && Range.Contains(Cell.CellY, Cell.CellZ))
        {
            GatherCell(Cell, QueryBounds, Range, OutIds);
        }
    }
}

// A shape over several cells is reported once: from the first cell it shares with the query, the one in its
// own lowest row and column or else in the query's.
void FPlanarBroadphase::GatherCell(const FCellSlot& Cell, const FPlanarBounds& QueryBounds, const FCellRange& Range,
                                   TArray<int32>& OutIds) const
{
    const bool bQueryFirstColumn = Cell.CellY == Range.MinY;
    const bool bQueryFirstRow = Cell.CellZ == Range.MinZ;
    for (int32 Index = 0; Index < Cell.NumItems; ++Index)
    {
        const FCellItem& Item = GetItem(Cell, Index);
        const bool bFirstSharedCell = (Item.bFirstColumn || bQueryFirstColumn) && (Item.bFirstRow || bQueryFirstRow);
        if (bFirstSharedCell && QueryBounds.Intersects(Bounds[int32(Item.Id)]))
        {
            OutIds.Add(int32(Item.Id));
        }
    }
}
