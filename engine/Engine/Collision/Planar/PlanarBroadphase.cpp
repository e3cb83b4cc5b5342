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
    const FCellRange NewCells = GetCellRange(NewBounds);
    const bool bSameCells = NewCells.MinY == Entry.Cells.MinY && NewCells.MinZ == Entry.Cells.MinZ &&
                            NewCells.MaxY == Entry.Cells.MaxY && NewCells.MaxZ == Entry.Cells.MaxZ;
    Entry.Shape = Shape;
    if (bSameCells)
    {
        Entry.Bounds = NewBounds; // a small move inside the same cells needs no relinking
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
    if (Range.NumCells() <= int64(Cells.size()))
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

SIZE_T FPlanarBroadphase::FCellKeyHash::operator()(uint64 Key) const
{
    // Mixes both cell coordinates into every bit, so that a row of cells does not crowd a few buckets.
    Key ^= Key >> 30;
    Key *= 0xbf58476d1ce4e5b9ull;
    Key ^= Key >> 27;
    Key *= 0x94d049bb133111ebull;
    Key ^= Key >> 31;
    return static_cast<SIZE_T>(Key);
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
    for (int32 CellY = Entry.Cells.MinY; CellY <= Entry.Cells.MaxY; ++CellY)
    {
        for (int32 CellZ = Entry.Cells.MinZ; CellZ <= Entry.Cells.MaxZ; ++CellZ)
        {
            Cells[MakeKey(CellY, CellZ)].Add(Id);
        }
    }
}

// Emptied cells stay in the table: a platform moving back and forth reuses them without allocating.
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
            TArray<int32>& CellIds = Cells[MakeKey(CellY, CellZ)];
            const auto Found = std::find(CellIds.begin(), CellIds.end(), Id);
            if (Found != CellIds.end())
            {
                *Found = CellIds.Last();
                CellIds.pop_back();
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
            const auto Found = Cells.find(MakeKey(CellY, CellZ));
            if (Found != Cells.end())
            {
                GatherCell(Found->second, CellY, CellZ, Bounds, Range, OutIds);
            }
        }
    }
}

void FPlanarBroadphase::GatherFromAllCells(const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds) const
{
    for (const auto& [Key, CellIds] : Cells)
    {
        const int32 CellY = static_cast<int32>(uint32(Key >> 32));
        const int32 CellZ = static_cast<int32>(uint32(Key & 0xffffffffull));
        GatherCell(CellIds, CellY, CellZ, Bounds, Range, OutIds);
    }
}

// A shape over several cells is reported once: from the first cell it shares with the query.
void FPlanarBroadphase::GatherCell(const TArray<int32>& CellIds, int32 CellY, int32 CellZ, const FPlanarBounds& Bounds,
                                   const FCellRange& Range, TArray<int32>& OutIds) const
{
    for (const int32 Id : CellIds)
    {
        const FEntry& Entry = Entries[Id];
        const bool bFirstSharedCell =
            CellY == std::max(Entry.Cells.MinY, Range.MinY) && CellZ == std::max(Entry.Cells.MinZ, Range.MinZ);
        if (bFirstSharedCell && Bounds.Intersects(Entry.Bounds))
        {
            OutIds.Add(Id);
        }
    }
}
