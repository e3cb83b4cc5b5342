#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Collision/Planar/PlanarBounds.h"
#include "Collision/Planar/PlanarShape.h"
#include "Collision/Planar/PlanarVector.h"

// Shapes held by integer id (static geometry and movable platforms alike) in a uniform grid hash, so that a
// query costs what the shapes near it cost, whatever the size of the stage. Ids are small non-negative
// integers (they index a table). Queries fill a caller-owned buffer and allocate nothing once it has grown.
class FPlanarBroadphase
{
public:
    /** CellSize: edge of a grid cell, world units; about the size of a typical shape works best. */
    explicit FPlanarBroadphase(double CellSize);

    /** Adds Shape under Id; false when Id is negative or already held. */
    bool Insert(int32 Id, const FPlanarShape& Shape);
    /** Removes Id; false when it is not held. */
    bool Remove(int32 Id);
    /** Replaces the shape held under Id (a platform that moved); false when it is not held. */
    bool Update(int32 Id, const FPlanarShape& Shape);

    /** True when Id is held. */
    bool Contains(int32 Id) const;
    /** The shape held under Id, which must be held. */
    const FPlanarShape& GetShape(int32 Id) const;
    /** Number of shapes held. */
    int32 Num() const { return NumShapes; }

    /** Fills OutIds with the ids whose bounds overlap Bounds (closed), in ascending order. */
    void Query(const FPlanarBounds& Bounds, TArray<int32>& OutIds) const;
    /** Candidates for sweeping Shape by Delta (world units): the bounds of the whole move, touching included. */
    void QuerySweep(const FPlanarShape& Shape, const FPlanarVector& Delta, TArray<int32>& OutIds) const;
    /** Candidates for the segment Start -> End, touching included. */
    void QueryRay(const FPlanarVector& Start, const FPlanarVector& End, TArray<int32>& OutIds) const;

private:
    struct FCellRange
    {
        int32 MinY = 0;
        int32 MinZ = 0;
        int32 MaxY = -1;
        int32 MaxZ = -1;

        int64 NumCells() const { return int64(MaxY - MinY + 1) * int64(MaxZ - MinZ + 1); }
        bool operator==(const FCellRange& Other) const = default;
    };

    struct FEntry
    {
        FPlanarShape Shape = FPlanarShape::MakePoint({});
        FPlanarBounds Bounds;
        FCellRange Cells;
        bool bHeld = false;
        bool bOversized = false; // spans too many cells: kept in a list every query scans
    };

    // A shape's listing in one cell carries what the query tests, so rejecting it reads nothing else.
    struct FCellItem
    {
        FPlanarBounds Bounds;
        int32 Id = 0;
        int32 FirstCellY = 0; // the shape's lowest cell, to report it once from the first cell it shares
        int32 FirstCellZ = 0;
    };

    struct FCell
    {
        int32 CellY = 0;
        int32 CellZ = 0;
        TArray<FCellItem> Items;
    };

    // Open addressing over the cells that hold a shape; CellIndex -1 marks a free slot.
    struct FCellSlot
    {
        uint64 Key = 0;
        int32 CellIndex = -1;
    };

    FCellRange GetCellRange(const FPlanarBounds& Bounds) const;
    int32 ToCell(double Coordinate) const;
    static uint64 MakeKey(int32 CellY, int32 CellZ);
    static uint64 HashKey(uint64 Key);

    const FCell* FindCell(int32 CellY, int32 CellZ) const;
    FCell& FindLinkedCell(int32 CellY, int32 CellZ); // a cell that holds a shape already
    FCell& FindOrAddCell(int32 CellY, int32 CellZ);
    int32 TakeFreeCell();
    void FreeCell(int32 CellY, int32 CellZ); // a linked cell just emptied: its slot goes, its memory is kept
    void GrowSlots();

    void Link(int32 Id);
    void Unlink(int32 Id);
    void RefreshCellBounds(int32 Id);

    void GatherFromCells(const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds) const;
    void GatherFromAllCells(const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds) const;
    static void GatherCell(const FCell& Cell, const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds);

    double InverseCellSize = 1.0;
    int32 NumShapes = 0;
    TArray<FEntry> Entries;
    TArray<int32> OversizedIds;
    TArray<FCell> CellTable;
    TArray<int32> FreeCells; // emptied cells of the table, linked to no slot
    TArray<FCellSlot> Slots; // a power of two in size, at most half full
};
