#include "Collision/Planar/PlanarBroadphase.h"

#include "Collision/Planar/PlanarTolerances.h"
#include "HAL/PlatformMisc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// A shape over more cells than this (a long floor) is kept in a list every query scans: listing it in each of
// its cells would make inserting and moving it cost its length, and a long query would meet it many times.
constexpr int64 MaxCellsPerShape = 64;

// Cell coordinates are clamped to this so that far or endless bounds cannot overflow; the outermost cells
// then hold everything beyond.
constexpr double MaxCellCoordinate = double(1 << 30);
// A query near a character finds a handful of ids, mostly in order already: an insertion sort costs them less
// than std::sort's set-up. Above this many, std::sort.
constexpr int32 MaxIdsForInsertionSort = 16;
// The part of a cell, at each of its ends, left out of the stretch in which a moved shape's bounds surely keep
// their cells: bounds that close to a cell's end work their cells out again. Larger sends more moves that way;
// it must stay well above the rounding of a cell's ends, which the ends' check catches where it does not.
constexpr double SureSpanMargin = 1e-9;

void SortIds(TArray<int32>& Ids)
{
    if (Ids.Num() > MaxIdsForInsertionSort)
    {
        std::sort(Ids.begin(), Ids.end());
        return;
    }
    for (int32 Index = 1; Index < Ids.Num(); ++Index)
    {
        const int32 Id = Ids[Index];
        int32 Place = Index;
        for (; Place > 0 && Ids[Place - 1] > Id; --Place)
        {
            Ids[Place] = Ids[Place - 1];
        }
        Ids[Place] = Id;
    }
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
        PrefetchHints.AddDefaulted(Id + 1 - PrefetchHints.Num());
    }
    FEntry& Entry = Entries[Id];
    Entry.Shape = Shape;
    Entry.Normals = FPlanarEdgeNormals::Of(Shape);
    Entry.MergeOrder.Clear();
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
    if (!FPlanarEdgeNormals::AreSameFor(Entry.Shape, Shape))
    {
        Entry.Normals = FPlanarEdgeNormals::Of(Shape);
    }
    Entry.MergeOrder.Clear(); // its lowest vertex, which the merge starts from, may be another one now
    Entry.Shape = Shape;
    // A move inside the same cells touches no cell.
    Bounds[Id] = NewBounds;
    if (Entry.SureCells.Holds(NewBounds))
    {
        return true;
    }
    if (GetCellRange(NewBounds) != Entry.Cells)
    {
        Unlink(Id);
        Link(Id);
    }
    if (!Entry.SureCells.bMade)
    {
        Entry.SureCells = MakeSureCells(Entry.Cells); // a shape that moved once mostly moves again
    }
    return true;
}

// Reads nothing but the hint: the entry itself is what is being fetched, and waiting on it would cost the miss.
void FPlanarBroadphase::Prefetch(int32 Id) const
{
    if (!PrefetchHints.IsValidIndex(Id))
    {
        return;
    }
    FPlatformMisc::Prefetch(&Bounds[Id]);
    FPlatformMisc::PrefetchBlock(&Entries[Id], int32(sizeof(FEntry)));
    const FPrefetchHint& Hint = PrefetchHints[Id];
    if (Hint.Tile >= 0)
    {
        FPlatformMisc::PrefetchBlock(&Tiles[Hint.Tile], int32(sizeof(FTile)));
        FPlatformMisc::Prefetch(&Slots[int32(Hint.Hash & uint32(Slots.Num() - 1))]);
    }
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
    SortIds(OutIds);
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

// The floor of the scaled coordinate, clamped; inside the clamp an integer conversion rounds it, which every
// query does four times and costs less than a call of std::floor.
int32 FPlanarBroadphase::ToCell(double Coordinate) const
{
    const double Scaled = Coordinate * InverseCellSize;
    if (!(Scaled > -MaxCellCoordinate))
    {
        return static_cast<int32>(-MaxCellCoordinate); // also catches NaN
    }
    if (Scaled >= MaxCellCoordinate)
    {
        return static_cast<int32>(MaxCellCoordinate);
    }
    const int32 TowardZero = static_cast<int32>(Scaled);
    return TowardZero > Scaled ? TowardZero - 1 : TowardZero;
}

FPlanarBounds FPlanarBroadphase::FSureCells::Empty()
{
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    return {{Infinity, Infinity}, {-Infinity, -Infinity}};
}

FPlanarBroadphase::FSureCells FPlanarBroadphase::MakeSureCells(const FCellRange& Range) const
{
    FSureCells Sure;
    Sure.bMade = true;
    GetSureSpan(Range.MinY, Sure.Low.Min.Y, Sure.Low.Max.Y);
    GetSureSpan(Range.MinZ, Sure.Low.Min.Z, Sure.Low.Max.Z);
    GetSureSpan(Range.MaxY, Sure.High.Min.Y, Sure.High.Max.Y);
    GetSureSpan(Range.MaxZ, Sure.High.Min.Z, Sure.High.Max.Z);
    return Sure;
}

// The cell's stretch of one axis drawn in a little from both ends, which are then checked: ToCell never decreases
// along the axis, so all that lies between two coordinates that it puts in Cell goes there too. A stretch whose
// ends fail the check (a cell far out, where the margin is below the coordinates' rounding) is left empty.
void FPlanarBroadphase::GetSureSpan(int32 Cell, double& OutLow, double& OutHigh) const
{
    const double CellSize = 1.0 / InverseCellSize;
    const double Margin = SureSpanMargin * CellSize;
    const double Low = Cell * CellSize + Margin;
    const double High = (double(Cell) + 1.0) * CellSize - Margin;
    const bool bSure = ToCell(Low) == Cell && ToCell(High) == Cell;
    OutLow = bSure ? Low : std::numeric_limits<double>::infinity();
    OutHigh = bSure ? High : -std::numeric_limits<double>::infinity();
}

uint64 FPlanarBroadphase::MakeTileKey(int32 CellY, int32 CellZ)
{
    return (uint64(uint32(CellY >> TileCellsLog2)) << 32) | uint64(uint32(CellZ >> TileCellsLog2));
}

uint64 FPlanarBroadphase::HashKey(uint64 Key)
{
    // Mixes both tile coordinates into every bit, so that a row of tiles does not crowd a few slots.
    Key ^= Key >> 30;
    Key *= 0xbf58476d1ce4e5b9ull;
    Key ^= Key >> 27;
    Key *= 0x94d049bb133111ebull;
    Key ^= Key >> 31;
    return Key;
}

int32 FPlanarBroadphase::GetCellInTile(int32 CellY, int32 CellZ)
{
    return ((CellY & TileCellsMask) << TileCellsLog2) | (CellZ & TileCellsMask);
}

int32 FPlanarBroadphase::FindTileSlot(uint64 Key) const
{
    if (NumTilesHeld == 0)
    {
        return -1;
    }
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (uint64 Slot = HashKey(Key) & Mask;; Slot = (Slot + 1) & Mask)
    {
        const FTileSlot& Probe = Slots[int32(Slot)];
        if (Probe.TileIndex < 0)
        {
            return -1;
        }
        if (Probe.Key == Key)
        {
            return int32(Slot);
        }
    }
}

FPlanarBroadphase::FCell& FPlanarBroadphase::FindOrAddCell(int32 CellY, int32 CellZ, int32& OutSlot)
{
    if (2 * (NumTilesHeld + 1) > Slots.Num())
    {
        GrowSlots();
    }
    const uint64 Key = MakeTileKey(CellY, CellZ);
    const uint64 Mask = uint64(Slots.Num() - 1);
    uint64 Slot = HashKey(Key) & Mask;
    while (Slots[int32(Slot)].TileIndex >= 0 && Slots[int32(Slot)].Key != Key)
    {
        Slot = (Slot + 1) & Mask;
    }
    FTileSlot& Found = Slots[int32(Slot)];
    if (Found.TileIndex < 0)
    {
        Found = {Key, TakeFreeTile(), 0};
        ++NumTilesHeld;
    }
    OutSlot = int32(Slot);
    return Tiles[Found.TileIndex].Cells[GetCellInTile(CellY, CellZ)];
}

// An emptied tile goes to the next new one: shapes roaming into fresh cells allocate nothing.
int32 FPlanarBroadphase::TakeFreeTile()
{
    if (FreeTiles.IsEmpty())
    {
        return Tiles.AddDefaulted();
    }
    const int32 TileIndex = FreeTiles.Last();
    FreeTiles.pop_back();
    return TileIndex;
}

// Linear probing: the slots after the freed one that would no longer be reached from their home slot move back.
void FPlanarBroadphase::FreeTileSlot(int32 Freed)
{
    const uint64 Mask = uint64(Slots.Num() - 1);
    uint64 Hole = uint64(Freed);
    FreeTiles.Add(Slots[int32(Hole)].TileIndex);
    Slots[int32(Hole)].TileIndex = -1;
    --NumTilesHeld;
    for (uint64 Next = (Hole + 1) & Mask; Slots[int32(Next)].TileIndex >= 0; Next = (Next + 1) & Mask)
    {
        const uint64 Home = HashKey(Slots[int32(Next)].Key) & Mask;
        const bool bReachableFromHome = ((Next - Home) & Mask) < ((Next - Hole) & Mask);
        if (!bReachableFromHome)
        {
            Slots[int32(Hole)] = Slots[int32(Next)];
            Slots[int32(Next)].TileIndex = -1;
            Hole = Next;
        }
    }
}

void FPlanarBroadphase::GrowSlots()
{
    constexpr int32 MinSlots = 64;
    TArray<FTileSlot> Old = std::move(Slots);
    Slots = TArray<FTileSlot>();
    Slots.SetNum(std::max(MinSlots, 2 * Old.Num()));
    const uint64 Mask = uint64(Slots.Num() - 1);
    for (const FTileSlot& Held : Old)
    {
        if (Held.TileIndex < 0)
        {
            continue;
        }
        uint64 Slot = HashKey(Held.Key) & Mask;
        while (Slots[int32(Slot)].TileIndex >= 0)
        {
            Slot = (Slot + 1) & Mask;
        }
        Slots[int32(Slot)] = Held;
    }
}

FPlanarBroadphase::FCellItem& FPlanarBroadphase::GetItem(FCell& Cell, int32 Index)
{
    return Index < InlineItems ? Cell.Items[Index] : OverflowLists[Cell.Overflow][Index - InlineItems];
}

const FPlanarBroadphase::FCellItem& FPlanarBroadphase::GetItem(const FCell& Cell, int32 Index) const
{
    return Index < InlineItems ? Cell.Items[Index] : OverflowLists[Cell.Overflow][Index - InlineItems];
}

// A crowded cell takes an emptied overflow list when there is one: cells that fill and empty allocate nothing.
void FPlanarBroadphase::AddItem(FCell& Cell, FCellItem Item)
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
void FPlanarBroadphase::RemoveItem(FCell& Cell, int32 Id)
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
    Entry.SureCells = FSureCells();
    Entry.bOversized = Entry.Cells.NumCells() > MaxCellsPerShape;
    PrefetchHints[Id] = FPrefetchHint();
    if (Entry.bOversized)
    {
        OversizedIds.Add(Id);
        return;
    }
    for (int32 CellY = Entry.Cells.MinY; CellY <= Entry.Cells.MaxY; ++CellY)
    {
        for (int32 CellZ = Entry.Cells.MinZ; CellZ <= Entry.Cells.MaxZ; ++CellZ)
        {
            int32 Slot = -1;
            FCell& Cell = FindOrAddCell(CellY, CellZ, Slot);
            if (Cell.NumItems == 0)
            {
                ++Slots[Slot].NumCellsHeld;
                ++NumCells;
            }
            AddItem(Cell, {uint32(Id), CellY == Entry.Cells.MinY, CellZ == Entry.Cells.MinZ});
        }
    }
    // Tiles stay where they are while they hold a shape, and growing the slots keeps each key's hash.
    const uint64 FirstKey = MakeTileKey(Entry.Cells.MinY, Entry.Cells.MinZ);
    PrefetchHints[Id] = {Slots[FindTileSlot(FirstKey)].TileIndex, uint32(HashKey(FirstKey))};
}

// Emptied tiles keep their memory for the cells shapes move into next, so moving shapes allocate nothing.
void FPlanarBroadphase::Unlink(int32 Id)
{
    const FEntry& Entry = Entries[Id];
    PrefetchHints[Id] = FPrefetchHint();
    if (Entry.bOversized)
    {
        OversizedIds.Remove(Id);
        return;
    }
    for (int32 CellY = Entry.Cells.MinY; CellY <= Entry.Cells.MaxY; ++CellY)
    {
        for (int32 CellZ = Entry.Cells.MinZ; CellZ <= Entry.Cells.MaxZ; ++CellZ)
        {
            const int32 Slot = FindTileSlot(MakeTileKey(CellY, CellZ));
            check(Slot >= 0);
            FCell& Cell = Tiles[Slots[Slot].TileIndex].Cells[GetCellInTile(CellY, CellZ)];
            RemoveItem(Cell, Id);
            if (Cell.NumItems > 0)
            {
                continue;
            }
            --NumCells;
            if (--Slots[Slot].NumCellsHeld == 0)
            {
                FreeTileSlot(Slot);
            }
        }
    }
}

// The cells are walked up each column, so that the cells of one tile follow each other and share its look-up.
void FPlanarBroadphase::GatherFromCells(const FPlanarBounds& QueryBounds, const FCellRange& Range,
                                        TArray<int32>& OutIds) const
{
    const auto FindTile = [this](uint64 Key) -> const FTile*
    {
        const int32 Slot = FindTileSlot(Key);
        return Slot >= 0 ? &Tiles[Slots[Slot].TileIndex] : nullptr;
    };
    uint64 TileKey = MakeTileKey(Range.MinY, Range.MinZ);
    const FTile* Tile = FindTile(TileKey);
    for (int32 CellY = Range.MinY; CellY <= Range.MaxY; ++CellY)
    {
        for (int32 CellZ = Range.MinZ; CellZ <= Range.MaxZ; ++CellZ)
        {
            const uint64 Key = MakeTileKey(CellY, CellZ);
            if (Key != TileKey)
            {
                TileKey = Key;
                Tile = FindTile(Key);
            }
            if (Tile != nullptr)
            {
                GatherCell(Tile->Cells[GetCellInTile(CellY, CellZ)], CellY, CellZ, QueryBounds, Range, OutIds);
            }
        }
    }
}

void FPlanarBroadphase::GatherFromAllCells(const FPlanarBounds& QueryBounds, const FCellRange& Range,
                                           TArray<int32>& OutIds) const
{
    for (const FTileSlot& Held : Slots)
    {
        if (Held.TileIndex >= 0)
        {
            GatherTile(Tiles[Held.TileIndex], Held.Key, QueryBounds, Range, OutIds);
        }
    }
}

// The cells of one tile that the range covers; the key gives the tile's place.
void FPlanarBroadphase::GatherTile(const FTile& Tile, uint64 Key, const FPlanarBounds& QueryBounds,
                                   const FCellRange& Range, TArray<int32>& OutIds) const
{
    const int32 FirstY = int32(uint32(Key >> 32)) << TileCellsLog2;
    const int32 FirstZ = int32(uint32(Key)) << TileCellsLog2;
    for (int32 CellY = std::max(FirstY, Range.MinY); CellY <= std::min(FirstY + TileCellsMask, Range.MaxY); ++CellY)
    {
        for (int32 CellZ = std::max(FirstZ, Range.MinZ); CellZ <= std::min(FirstZ + TileCellsMask, Range.MaxZ); ++CellZ)
        {
            const FCell& Cell = Tile.Cells[GetCellInTile(CellY, CellZ)];
            if (Cell.NumItems > 0)
            {
                GatherCell(Cell, CellY, CellZ, QueryBounds, Range, OutIds);
            }
        }
    }
}

// A shape over several cells is reported once: from the first cell it shares with the query, the one in its
// own lowest row and column or else in the query's.
void FPlanarBroadphase::GatherCell(const FCell& Cell, int32 CellY, int32 CellZ, const FPlanarBounds& QueryBounds,
                                   const FCellRange& Range, TArray<int32>& OutIds) const
{
    const bool bQueryFirstColumn = CellY == Range.MinY;
    const bool bQueryFirstRow = CellZ == Range.MinZ;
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
