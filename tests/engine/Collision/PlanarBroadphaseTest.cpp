#include "Collision/Planar/PlanarBroadphase.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
constexpr double CellSize = 256.0; // world units, about one platform

// A stage of 1000 platforms: 40 columns by 25 rows, 400 across and 300 up, of varied sizes and angles (some
// span several cells), plus one floor long enough to be kept out of the grid.
class PlanarBroadphaseStage : public testing::Test
{
protected:
    static constexpr int32 NumPlatforms = 1000;
    static constexpr int32 FloorId = NumPlatforms;

    void SetUp() override
    {
        std::mt19937 Random(1234u);
        std::uniform_real_distribution<double> Size(10.0, 300.0);
        std::uniform_real_distribution<double> Angle(-45.0, 45.0);
        for (int32 Id = 0; Id < NumPlatforms; ++Id)
        {
            const FPlanarVector Center((Id % 40) * 400.0, (Id / 40) * 300.0);
            Shapes.Add(FPlanarShape::MakeBox(Center, Size(Random), 0.2 * Size(Random), Angle(Random)));
            ASSERT_TRUE(Broadphase.Insert(Id, Shapes.Last()));
        }
        Shapes.Add(FPlanarShape::MakeBox({8000.0, -100.0}, 9000.0, 20.0, 0.0));
        ASSERT_TRUE(Broadphase.Insert(FloorId, Shapes.Last()));
    }

    TArray<int32> BruteForce(const FPlanarBounds& Bounds) const
    {
        TArray<int32> Ids;
        for (int32 Id = 0; Id < Shapes.Num(); ++Id)
        {
            if (Broadphase.Contains(Id) && Broadphase.GetShape(Id).GetBounds().Intersects(Bounds))
            {
                Ids.Add(Id);
            }
        }
        return Ids;
    }

    FPlanarBroadphase Broadphase{CellSize};
    TArray<FPlanarShape> Shapes;
};

TEST_F(PlanarBroadphaseStage, CandidatesEqualBruteForceForRandomQueries)
{
    std::mt19937 Random(99u);
    std::uniform_real_distribution<double> Across(-1000.0, 17000.0);
    std::uniform_real_distribution<double> Up(-1000.0, 8500.0);
    // Mostly character-sized queries, some long ones that cover many cells or the whole stage.
    std::uniform_real_distribution<double> Extent(0.0, 600.0);
    TArray<int32> Candidates;
    int32 NumNonEmpty = 0;
    for (int32 Query = 0; Query < 500; ++Query)
    {
        const double Scale = Query % 50 == 0 ? 40.0 : 1.0;
        const FPlanarVector Min(Across(Random), Up(Random));
        const FPlanarBounds Bounds{Min, Min + FPlanarVector(Extent(Random), Extent(Random)) * Scale};
        Broadphase.Query(Bounds, Candidates);
        ASSERT_EQ(Candidates, BruteForce(Bounds)) << "query " << Query;
        NumNonEmpty += Candidates.IsEmpty() ? 0 : 1;
    }
    EXPECT_GT(NumNonEmpty, 250);
}

TEST_F(PlanarBroadphaseStage, SweepAndRayCandidatesCoverTheWholeMove)
{
    TArray<int32> Candidates;
    const FPlanarShape Capsule = FPlanarShape::MakeCapsule({1000.0, 700.0}, 42.0, 96.0, 0.0);
    const FPlanarVector Delta(850.0, -640.0);
    Broadphase.QuerySweep(Capsule, Delta, Candidates);
    const FPlanarBounds Start = Capsule.GetBounds();
    EXPECT_EQ(Candidates, BruteForce(Start.Union(Start.ShiftBy(Delta))));

    Broadphase.QueryRay({-500.0, 4000.0}, {17000.0, 4100.0}, Candidates);
    EXPECT_EQ(Candidates, BruteForce(FPlanarBounds::FromPoints({-500.0, 4000.0}, {17000.0, 4100.0})));
    EXPECT_FALSE(Candidates.IsEmpty());
}

TEST_F(PlanarBroadphaseStage, MovedAndRemovedShapesAreFoundOnlyWhereTheyAre)
{
    const FPlanarBounds OldPlace = Broadphase.GetShape(41).GetBounds();
    const FPlanarShape Moved = Broadphase.GetShape(41).Translated({5000.0, 3000.0});
    ASSERT_TRUE(Broadphase.Update(41, Moved));
    ASSERT_TRUE(Broadphase.Remove(7));
    ASSERT_TRUE(Broadphase.Update(FloorId, Shapes[FloorId].Translated({0.0, 9000.0})));

    TArray<int32> Candidates;
    for (const FPlanarBounds& Bounds : {OldPlace, Moved.GetBounds(), Shapes[7].GetBounds(), Shapes[FloorId].GetBounds(),
                                        Shapes[FloorId].GetBounds().ShiftBy({0.0, 9000.0})})
    {
        Broadphase.Query(Bounds, Candidates);
        EXPECT_EQ(Candidates, BruteForce(Bounds));
    }
    Broadphase.Query(Moved.GetBounds(), Candidates);
    EXPECT_TRUE(Candidates.Contains(41));
    Broadphase.Query(OldPlace, Candidates);
    EXPECT_FALSE(Candidates.Contains(41));
    EXPECT_EQ(Broadphase.Num(), NumPlatforms);
}

// Shapes that roam far empty cells and fill new ones over and over; the cells they leave are reused, and every
// query must still find exactly what is there.
TEST_F(PlanarBroadphaseStage, RoamingShapesAreFoundWhereverTheyGo)
{
    std::mt19937 Random(7u);
    std::uniform_int_distribution<int32> AnyPlatform(0, NumPlatforms - 1);
    std::uniform_real_distribution<double> Step(-3000.0, 3000.0);
    TArray<int32> Candidates;
    for (int32 Move = 0; Move < 4000; ++Move)
    {
        const int32 Id = AnyPlatform(Random);
        Shapes[Id] = Shapes[Id].Translated({Step(Random), Step(Random)});
        ASSERT_TRUE(Broadphase.Update(Id, Shapes[Id]));
        if (Move % 20 == 0)
        {
            const FPlanarBounds Bounds = Shapes[AnyPlatform(Random)].GetBounds().ExpandBy(300.0);
            Broadphase.Query(Bounds, Candidates);
            ASSERT_EQ(Candidates, BruteForce(Bounds)) << "move " << Move;
        }
    }
    for (int32 Id = 0; Id < NumPlatforms; Id += 3)
    {
        Broadphase.Query(Shapes[Id].GetBounds(), Candidates);
        ASSERT_EQ(Candidates, BruteForce(Shapes[Id].GetBounds())) << "platform " << Id;
    }
}

TEST_F(PlanarBroadphaseStage, ASmallMoveIsSeenAtOnce)
{
    const FPlanarBounds Before = Broadphase.GetShape(12).GetBounds();
    ASSERT_TRUE(Broadphase.Update(12, Broadphase.GetShape(12).Translated({0.5, 0.0})));
    // The strip the platform's right end moved into.
    const FPlanarBounds Strip{{Before.Max.Y + 0.1, Before.Min.Z}, {Before.Max.Y + 0.4, Before.Max.Z}};
    TArray<int32> Candidates;
    Broadphase.Query(Strip, Candidates);
    EXPECT_TRUE(Candidates.Contains(12));
    EXPECT_EQ(Candidates, BruteForce(Strip));
}

// More shapes than a cell lists in its own slot, packed into a few cells, some of them spanning several: they
// are found exactly while they come and go, and the emptied cells are found empty.
TEST(PlanarBroadphase, CrowdedCellsListEveryShapeTheyHold)
{
    constexpr int32 NumShapes = 200;
    FPlanarBroadphase Broadphase(CellSize);
    std::mt19937 Random(5u);
    std::uniform_real_distribution<double> Place(0.0, 2.0 * CellSize);
    std::uniform_real_distribution<double> Size(1.0, 150.0);
    TArray<FPlanarShape> Shapes;
    TArray<bool> bHeld;
    for (int32 Id = 0; Id < NumShapes; ++Id)
    {
        Shapes.Add(FPlanarShape::MakeCircle({Place(Random), Place(Random)}, Size(Random)));
        bHeld.Add(Broadphase.Insert(Id, Shapes.Last()));
    }
    const auto BruteForce = [&](const FPlanarBounds& Bounds)
    {
        TArray<int32> Ids;
        for (int32 Id = 0; Id < NumShapes; ++Id)
        {
            if (bHeld[Id] && Shapes[Id].GetBounds().Intersects(Bounds))
            {
                Ids.Add(Id);
            }
        }
        return Ids;
    };
    TArray<int32> Candidates;
    for (int32 Round = 0; Round < 600; ++Round)
    {
        const int32 Id = Round % NumShapes;
        if (Round % 3 == 0)
        {
            bHeld[Id] = bHeld[Id] ? !Broadphase.Remove(Id) : Broadphase.Insert(Id, Shapes[Id]);
        }
        else if (bHeld[Id])
        {
            Shapes[Id] = Shapes[Id].Translated({Place(Random) - CellSize, Place(Random) - CellSize});
            ASSERT_TRUE(Broadphase.Update(Id, Shapes[Id]));
        }
        const FPlanarVector Corner(Place(Random) - 100.0, Place(Random) - 100.0);
        const FPlanarBounds Bounds{Corner, Corner + FPlanarVector(Size(Random), Size(Random))};
        Broadphase.Query(Bounds, Candidates);
        ASSERT_EQ(Candidates, BruteForce(Bounds)) << "round " << Round;
    }
    for (int32 Id = 0; Id < NumShapes; ++Id)
    {
        bHeld[Id] = bHeld[Id] && !Broadphase.Remove(Id);
    }
    Broadphase.Query({{-1000.0, -1000.0}, {1000.0, 1000.0}}, Candidates);
    EXPECT_TRUE(Candidates.IsEmpty());
    EXPECT_EQ(Broadphase.Num(), 0);
}

// Beyond the grid's last cells every shape shares the outermost ones; each is still found only by queries over it.
TEST(PlanarBroadphase, ShapesBeyondTheGridAreFoundWhereTheyAre)
{
    FPlanarBroadphase Broadphase(CellSize);
    const FPlanarVector Places[] = {{1e12, 1e12},  {2e12, 1e12},  {-1e12, -3e12},
                                    {-1e12, 5e12}, {1e12, -1e12}, {0.0, 0.0}};
    for (int32 Id = 0; Id < 6; ++Id)
    {
        ASSERT_TRUE(Broadphase.Insert(Id, FPlanarShape::MakeCircle(Places[Id], 10.0)));
    }
    TArray<int32> Candidates;
    for (int32 Id = 0; Id < 6; ++Id)
    {
        Broadphase.Query(FPlanarBounds{Places[Id], Places[Id]}.ExpandBy(5.0), Candidates);
        EXPECT_EQ(Candidates, TArray<int32>({Id})) << "shape " << Id;
    }
    Broadphase.QueryRay({-3e12, 1e12}, {3e12, 1e12}, Candidates);
    EXPECT_EQ(Candidates, TArray<int32>({0, 1}));
}

TEST(PlanarBroadphase, RejectsBadIdsAndReusesRemovedOnes)
{
    FPlanarBroadphase Broadphase(CellSize);
    const FPlanarShape Circle = FPlanarShape::MakeCircle({0.0, 0.0}, 10.0);
    EXPECT_FALSE(Broadphase.Insert(-1, Circle));
    EXPECT_FALSE(Broadphase.Insert(FPlanarBroadphase::MaxId + 1, Circle));
    EXPECT_TRUE(Broadphase.Insert(3, Circle));
    EXPECT_FALSE(Broadphase.Insert(3, Circle));
    EXPECT_FALSE(Broadphase.Update(4, Circle));
    EXPECT_FALSE(Broadphase.Remove(4));
    EXPECT_TRUE(Broadphase.Remove(3));
    EXPECT_FALSE(Broadphase.Contains(3));
    for (const int32 Id : {-1, 2, 3, 4, 1 << 20})
    {
        Broadphase.Prefetch(Id); // a hint only: nothing held, nothing to fetch, no effect
    }
    EXPECT_TRUE(Broadphase.Insert(3, Circle.Translated({1000.0, 0.0})));

    TArray<int32> Candidates;
    Broadphase.Query({{-20.0, -20.0}, {20.0, 20.0}}, Candidates);
    EXPECT_TRUE(Candidates.IsEmpty());
    Broadphase.Query({{990.0, -20.0}, {990.0, 20.0}}, Candidates);
    EXPECT_EQ(Candidates, TArray<int32>({3}));
}
} // namespace

namespace
{
// A capsule edging back and forth across cell ends, its reach from a micrometre short to a little past them
// on both axes and by steps from far below the rounding of its coordinates to whole units, near the origin and
// far out: after every move its farthest reaches are found where they are, in whichever cells they just entered.
TEST(PlanarBroadphase, AShapeEdgingAcrossCellEndsIsFoundInTheCellsItReaches)
{
    const double Offsets[] = {-1e-6, -3e-7, -1e-7, -1e-9, 0.0,  1e-12, 1e-9, 1e-7, 3e-7, 1e-6, 1e-4, 0.5,
                              -1e-7, 1e-7,  -1.0,  2e-7,  -2e-7, 1e-3, -1e-12, 1e-6, -5.0, 1e-9, -1e-9};
    const FPlanarVector Ends[] = {{3.0 * CellSize, 0.0}, {0.0, 0.0}, {-CellSize, -2.0 * CellSize}, {1e7, -1e6}};
    const FPlanarShape Capsule = FPlanarShape::MakeCapsule({0.0, 0.0}, 10.0, 30.0, 0.0);
    for (const FPlanarVector& End : Ends)
    {
        FPlanarBroadphase Broadphase(CellSize);
        const FPlanarShape AtEnd = Capsule.Translated(End - Capsule.GetBounds().Max);
        ASSERT_TRUE(Broadphase.Insert(7, AtEnd.Translated({-1.0, -1.0})));
        TArray<int32> Candidates;
        for (const double Offset : Offsets)
        {
            const FPlanarShape Moved = AtEnd.Translated({Offset, Offset});
            ASSERT_TRUE(Broadphase.Update(7, Moved));
            for (const FPlanarVector& Corner : {Moved.GetBounds().Min, Moved.GetBounds().Max})
            {
                Broadphase.Query({Corner, Corner}, Candidates);
                ASSERT_EQ(Candidates.Num(), 1) << "end " << End.Y << " offset " << Offset;
            }
        }
    }
}
} // namespace
