#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Collision/Planar/PlanarBounds.h"
#include "Collision/Planar/PlanarEdgeNormals.h"
#include "Collision/Planar/PlanarMinkowskiDifference.h"
#include "Collision/Planar/PlanarShape.h"
#include "Collision/Planar/PlanarVector.h"

// Shapes held by integer id (static geometry and movable platforms alike) in a uniform grid hash, so that a
// query costs what the shapes near it cost, whatever the size of the stage. Ids are small non-negative
// integers (they index a table). Queries fill a caller-owned buffer and allocate nothing once it has grown.
// Each shape also keeps what pair queries against it last worked out (its merge order), which they rewrite:
// queries on one broadphase run one at a time.
//
// Laid out for many moving shapes: a cell is one cache line with the ids it lists, stored with its neighbours
// in a tile that one hash look-up finds; the bounds a query tests sit in one dense table by id, so a shape
// that moves within its cells rewrites its bounds there and touches no cell.
class FPlanarBroadphase
{
public:
    /** The largest id it holds: a cell lists an id in 30 bits, with two flags beside it. */
    static constexpr int32 MaxId = (1 << 30) - 1;

    /** CellSize: edge of a grid cell, world units; about the size of a typical shape works best. */
    explicit FPlanarBroadphase(double CellSize);

    /** Adds Shape under Id; false when Id is negative, above MaxId or already held. */
    bool Insert(int32 Id, const FPlanarShape& Shape);
    /** Removes Id; false when it is not held. */
    bool Remove(int32 Id);
    /** Replaces the shape held under Id (a platform that moved); false when it is not held. */
    bool Update(int32 Id, const FPlanarShape& Shape);

    /** True when Id is held. */
    bool Contains(int32 Id) const { return Entries.IsValidIndex(Id) && Entries[Id].bHeld; }
    // Inline: a pair query reads all three for each candidate it tests.
    /** The shape held under Id, which must be held. */
    const FPlanarShape& GetShape(int32 Id) const { return GetHeldEntry(Id).Shape; }
    /** The edge normals of the shape held under Id, which must be held. */
    const FPlanarEdgeNormals& GetEdgeNormals(int32 Id) const { return GetHeldEntry(Id).Normals; }
    /** The merge order kept with the shape held under Id, which must be held: pair queries against the shape
     *  read and rewrite it (it is a cache, so a const query may); it is cleared whenever the shape changes. */
    FPlanarMinkowskiDifference::FMergeOrder& GetMergeOrder(int32 Id) const { return GetHeldEntry(Id).MergeOrder; }
    /** Number of shapes held. */
    int32 Num() const { return NumShapes; }

    /**
     * Asks the caches for what queries around Id's shape read first: the tile of its lowest cell with its hash
     * slot, and its bounds and entry. For a caller that knows which shape's owner moves next, a few moves ahead;
     * it reads only a small table by id.
     */
    void Prefetch(int32 Id) const;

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

        int64 NumCells() const { return (int64(MaxY) - MinY + 1) * (int64(MaxZ) - MinZ + 1); }
        bool operator==(const FCellRange& Other) const = default;
    };

    // Coordinates that surely fall in a shape's lowest cells (Low, for its bounds' Min) and highest cells (High,
    // for their Max): a move that keeps its bounds' corners within them keeps its cells, which then need not be
    // worked out. Made by the first move in new cells; until then, and where no stretch is sure, empty.
    struct FSureCells
    {
        FPlanarBounds Low = Empty();
        FPlanarBounds High = Empty();
        bool bMade = false;

        static FPlanarBounds Empty();
        bool Holds(const FPlanarBounds& Box) const { return Low.Contains(Box.Min) && High.Contains(Box.Max); }
    };

    struct FEntry
    {
        FPlanarShape Shape = FPlanarShape::MakePoint({});
        FPlanarEdgeNormals Normals;
        mutable FPlanarMinkowskiDifference::FMergeOrder MergeOrder;
        FCellRange Cells;
        FSureCells SureCells;
        bool bHeld = false;
        bool bOversized = false; // spans too many cells: kept in a list every query scans
    };

    // A shape's listing in one cell. The flags say whether the cell is in the shape's lowest row or column of
    // cells, so that a query reports the shape once: from the first cell it shares with the shape.
    struct FCellItem
    {
        uint32 Id : 30;
        uint32 bFirstColumn : 1; // the cell's Y is the shape's lowest cell Y
        uint32 bFirstRow : 1;    // the cell's Z is the shape's lowest cell Z
    };

    static constexpr int32 InlineItems = 14;

    // The shapes listed in one cell: one cache line. Items past the inline ones spill to an overflow list.
    struct FCell
    {
        int32 NumItems = 0;
        int32 Overflow = -1; // index into OverflowLists, or -1
        FCellItem Items[InlineItems];
    };
    static_assert(sizeof(FCell) == 64, "a cell is meant to fill one cache line");

    static constexpr int32 TileCellsLog2 = 1; // a tile is 2 by 2 cells
    static constexpr int32 TileCellsMask = (1 << TileCellsLog2) - 1;
    static constexpr int32 CellsPerTile = 1 << (2 * TileCellsLog2);

    // Neighbouring cells, stored together so that a query over a few of them reads neighbouring cache lines
    // and finds them with one look-up.
    struct alignas(64) FTile
    {
        FCell Cells[CellsPerTile]; // by GetCellInTile
    };

    // Open addressing over the tiles that hold a shape; TileIndex -1 marks a free slot.
    struct FTileSlot
    {
        uint64 Key = 0;
        int32 TileIndex = -1;
        int32 NumCellsHeld = 0; // cells of the tile that list a shape
    };

    const FEntry& GetHeldEntry(int32 Id) const
    {
        check(Contains(Id));
        return Entries[Id];
    }
    FCellRange GetCellRange(const FPlanarBounds& Bounds) const;
    int32 ToCell(double Coordinate) const;
    FSureCells MakeSureCells(const FCellRange& Range) const;
    void GetSureSpan(int32 Cell, double& OutLow, double& OutHigh) const;
    static uint64 MakeTileKey(int32 CellY, int32 CellZ);
    static uint64 HashKey(uint64 Key);
    static int32 GetCellInTile(int32 CellY, int32 CellZ);

    int32 FindTileSlot(uint64 Key) const; // -1 when the tile holds no shape
    FCell& FindOrAddCell(int32 CellY, int32 CellZ, int32& OutSlot);
    int32 TakeFreeTile();
    void FreeTileSlot(int32 Slot); // a tile just emptied: later slots that its hole cuts off move back
    void GrowSlots();

    void AddItem(FCell& Cell, FCellItem Item);
    void RemoveItem(FCell& Cell, int32 Id);
    FCellItem& GetItem(FCell& Cell, int32 Index);
    const FCellItem& GetItem(const FCell& Cell, int32 Index) const;

    void Link(int32 Id);
    void Unlink(int32 Id);

    void GatherFromCells(const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds) const;
    void GatherFromAllCells(const FPlanarBounds& Bounds, const FCellRange& Range, TArray<int32>& OutIds) const;
    void GatherTile(const FTile& Tile, uint64 Key, const FPlanarBounds& Bounds, const FCellRange& Range,
                    TArray<int32>& OutIds) const;
    void GatherCell(const FCell& Cell, int32 CellY, int32 CellZ, const FPlanarBounds& Bounds, const FCellRange& Range,
                    TArray<int32>& OutIds) const;

    double InverseCellSize = 1.0;
    int32 NumShapes = 0;
    int32 NumCells = 0; // cells that list a shape
    int32 NumTilesHeld = 0;
    // Where the cells of a held shape begin, for Prefetch: its lowest cell's tile and that tile's key hash.
    struct FPrefetchHint
    {
        int32 Tile = -1; // none for a shape kept in the oversized list
        uint32 Hash = 0;
    };

    TArray<FEntry> Entries;
    TArray<FPrefetchHint> PrefetchHints; // by id
    TArray<FPlanarBounds> Bounds; // by id: what a query tests, apart from the rest of the entry
    TArray<int32> OversizedIds;
    TArray<FTile> Tiles;
    TArray<int32> FreeTiles; // emptied tiles, linked to no slot
    TArray<FTileSlot> Slots; // a power of two in size, at most half full
    TArray<TArray<FCellItem>> OverflowLists;
    TArray<int32> FreeOverflowLists; // emptied lists, their memory kept for the next crowded cell
};
