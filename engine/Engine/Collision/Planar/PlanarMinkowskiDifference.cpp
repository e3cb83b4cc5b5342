#include "Collision/Planar/PlanarMinkowskiDifference.h"

#include "Collision/Planar/PlanarTolerances.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using PlanarTolerances::ParallelSine;
using PlanarTolerances::TouchDistance;

// Above every valid ray time, so that the first real entry always replaces it.
constexpr double NoEntryTime = 2.0;

FPlanarVector OutwardNormal(const FPlanarVector& CounterClockwiseEdge)
{
    return FPlanarVector(CounterClockwiseEdge.Z, -CounterClockwiseEdge.Y).GetSafeNormal();
}

// The lowest vertex (then the leftmost) of the shape: the edges leaving it counter-clockwise come in increasing
// angle from +Y, which is the order the merge walks them in.
int32 FindLowestVertex(const FPlanarShape& Shape)
{
    int32 Lowest = 0;
    for (int32 Index = 1; Index < Shape.GetNumVertices(); ++Index)
    {
        const FPlanarVector& Candidate = Shape.GetVertex(Index);
        const FPlanarVector& Best = Shape.GetVertex(Lowest);
        if (Candidate.Z < Best.Z || (Candidate.Z == Best.Z && Candidate.Y < Best.Y))
        {
            Lowest = Index;
        }
    }
    return Lowest;
}

// The highest vertex (then the rightmost) of the shape: the lowest, then leftmost, of the shape turned a half.
int32 FindHighestVertex(const FPlanarShape& Shape)
{
    int32 Highest = 0;
    for (int32 Index = 1; Index < Shape.GetNumVertices(); ++Index)
    {
        const FPlanarVector& Candidate = Shape.GetVertex(Index);
        const FPlanarVector& Best = Shape.GetVertex(Highest);
        if (Candidate.Z > Best.Z || (Candidate.Z == Best.Z && Candidate.Y > Best.Y))
        {
            Highest = Index;
        }
    }
    return Highest;
}

// Edge angles in [0, pi) come before angles in [pi, 2 pi). An edge turned a quarter clockwise is its outward
// normal, so the test reads the normal: the edge's Z is the normal's Y, the edge's Y the normal's -Z.
bool IsInFirstHalfTurn(const FPlanarVector& EdgeNormal)
{
    return EdgeNormal.Y > 0.0 || (EdgeNormal.Y == 0.0 && EdgeNormal.Z < 0.0);
}

// -1 when edge A has the smaller angle from +Y, 1 when edge B has, 0 when they point the same way; each edge
// is given by its unit outward normal, which turns with it.
int32 CompareAngles(const FPlanarVector& NormalA, const FPlanarVector& NormalB)
{
    const double Cross = FPlanarVector::Cross(NormalA, NormalB);
    if (std::abs(Cross) <= ParallelSine && FPlanarVector::Dot(NormalA, NormalB) > 0.0)
    {
        return 0;
    }
    const bool bFirstA = IsInFirstHalfTurn(NormalA);
    if (bFirstA != IsInFirstHalfTurn(NormalB))
    {
        return bFirstA ? -1 : 1;
    }
    return Cross > 0.0 ? -1 : 1;
}

int32 NextVertex(const FPlanarShape& Shape, int32 Index)
{
    return Index + 1 == Shape.GetNumVertices() ? 0 : Index + 1;
}

int32 NumCoreEdges(const FPlanarShape& Shape)
{
    return Shape.GetNumVertices() >= 2 ? Shape.GetNumVertices() : 0;
}
} // namespace

FPlanarMinkowskiDifference::FPlanarMinkowskiDifference(const FPlanarShape& InStatic, const FPlanarShape& InMoving,
                                                       const FPlanarEdgeNormals* InStaticNormals,
                                                       const FPlanarEdgeNormals* InMovingNormals,
                                                       FMergeOrder* KeptOrder)
    : Static(&InStatic)
    , Moving(&InMoving)
    , StaticNormals(InStaticNormals)
    , MovingNormals(InMovingNormals)
    , Radius(InStatic.GetRadius() + InMoving.GetRadius())
{
    if (StaticNormals == nullptr)
    {
        OwnStaticNormals = FPlanarEdgeNormals::Of(InStatic);
        StaticNormals = &OwnStaticNormals;
    }
    if (MovingNormals == nullptr)
    {
        OwnMovingNormals = FPlanarEdgeNormals::Of(InMoving);
        MovingNormals = &OwnMovingNormals;
    }
    const int32 MovingHighest = FindHighestVertex(InMoving);
    const bool bKeptOrderFits =
        KeptOrder != nullptr && KeptOrder->Fits(*MovingNormals, InMoving.GetNumVertices(), MovingHighest);
    const int32 NumMerged = bKeptOrderFits ? BuildFromOrder(*KeptOrder) : Build(MovingHighest, KeptOrder);
    if (NumMerged > 0)
    {
        ComputeMergedEdgeNormals();
    }
}

bool FPlanarMinkowskiDifference::FMergeOrder::Fits(const FPlanarEdgeNormals& Normals, int32 InNumMoving,
                                                   int32 InMovingHighest) const
{
    if (NumEdges == 0 || NumMoving != InNumMoving || MovingHighest != InMovingHighest)
    {
        return false;
    }
    for (int32 Index = 0; Index < NumMoving; ++Index)
    {
        if (!FPlanarVector::IsSameBits(MovingNormals[Index], Normals.Normals[Index]))
        {
            return false;
        }
    }
    return true;
}

// Merges the edges of Static and of -Moving by angle (both are convex and counter-clockwise), starting from
// the sum of their lowest vertices; parallel edges merge into one edge. An edge of one shape alone keeps that
// shape's normal; a merged one gets its own once the merge is done, unless both of its edges share theirs.
// OutOrder, when given, takes the outcome.
int32 FPlanarMinkowskiDifference::Build(int32 MovingHighest, FMergeOrder* OutOrder)
{
    // Read once into locals: the stores into this difference could otherwise alias them for the compiler.
    const FPlanarShape& StaticShape = *Static;
    const FPlanarShape& MovingShape = *Moving;
    const FPlanarEdgeNormals& StaticEdgeNormals = *StaticNormals;
    const FPlanarEdgeNormals& MovingEdgeNormals = *MovingNormals;
    int32 StaticEdgesLeft = NumCoreEdges(StaticShape);
    int32 MovingEdgesLeft = NumCoreEdges(MovingShape);
    int32 StaticIndex = FindLowestVertex(StaticShape);
    int32 MovingIndex = MovingHighest;
    int32 Count = 0;
    int32 NumMerged = 0;
    for (;;)
    {
        Vertices[Count] = StaticShape.GetVertex(StaticIndex) - MovingShape.GetVertex(MovingIndex);
        StaticIndices[Count] = StaticIndex;
        MovingIndices[Count] = MovingIndex;
        if (StaticEdgesLeft == 0 && MovingEdgesLeft == 0)
        {
            break; // only for two points: every other walk ends on the closing edge below
        }
        const FPlanarVector StaticNormal = StaticEdgeNormals.Normals[StaticIndex];
        const FPlanarVector MovingNormal = -MovingEdgeNormals.Normals[MovingIndex]; // -Moving's, turned a half
        const int32 Order = StaticEdgesLeft == 0   ? 1
                            : MovingEdgesLeft == 0 ? -1
                                                   : CompareAngles(StaticNormal, MovingNormal);
        // Parallel edges whose normals agree exactly (an upright capsule beside a level box) keep that normal.
        const FPlanarVector& Normal = Order < 0 ? StaticNormal : MovingNormal;
        bMergedEdges[Count] = Order == 0 && !(StaticNormal == MovingNormal);
        NumMerged += bMergedEdges[Count] ? 1 : 0;
        EdgeNormals[Count] = Normal;
        EdgeOffsets[Count] = FPlanarVector::Dot(Normal, Vertices[Count]);
        if (OutOrder != nullptr)
        {
            OutOrder->bStaticNormals[Count] = Order < 0;
        }
        ++Count;
        if (Order <= 0)
        {
            StaticIndex = NextVertex(StaticShape, StaticIndex);
            --StaticEdgesLeft;
        }
        if (Order >= 0)
        {
            MovingIndex = NextVertex(MovingShape, MovingIndex);
            --MovingEdgesLeft;
        }
        if (StaticEdgesLeft == 0 && MovingEdgesLeft == 0)
        {
            break;
        }
    }
    NumVertices = Count == 0 ? 1 : Count;
    if (OutOrder != nullptr)
    {
        KeepOrder(NumMerged, MovingHighest, *OutOrder);
    }
    return NumMerged;
}

void FPlanarMinkowskiDifference::KeepOrder(int32 NumMerged, int32 MovingHighest, FMergeOrder& OutOrder) const
{
    OutOrder.NumEdges = NumEdges(); // two points have none: nothing is kept for them
    OutOrder.NumMerged = NumMerged;
    OutOrder.NumMoving = Moving->GetNumVertices();
    OutOrder.MovingHighest = MovingHighest;
    for (int32 Index = 0; Index < OutOrder.NumMoving; ++Index)
    {
        OutOrder.MovingNormals[Index] = MovingNormals->Normals[Index];
    }
    for (int32 Edge = 0; Edge < OutOrder.NumEdges; ++Edge)
    {
        OutOrder.StaticIndices[Edge] = uint8(StaticIndices[Edge]);
        OutOrder.MovingIndices[Edge] = uint8(MovingIndices[Edge]);
        OutOrder.bMergedEdges[Edge] = bMergedEdges[Edge];
    }
}

// The merge's edges, read from its kept outcome: the same vertices, normals and offsets, made the same way.
int32 FPlanarMinkowskiDifference::BuildFromOrder(const FMergeOrder& Order)
{
    const FPlanarShape& StaticShape = *Static;
    const FPlanarShape& MovingShape = *Moving;
    const FPlanarEdgeNormals& StaticEdgeNormals = *StaticNormals;
    const FPlanarEdgeNormals& MovingEdgeNormals = *MovingNormals;
    for (int32 Edge = 0; Edge < Order.NumEdges; ++Edge)
    {
        const int32 StaticIndex = Order.StaticIndices[Edge];
        const int32 MovingIndex = Order.MovingIndices[Edge];
        Vertices[Edge] = StaticShape.GetVertex(StaticIndex) - MovingShape.GetVertex(MovingIndex);
        StaticIndices[Edge] = StaticIndex;
        MovingIndices[Edge] = MovingIndex;
        const FPlanarVector Normal = Order.bStaticNormals[Edge] ? StaticEdgeNormals.Normals[StaticIndex]
                                                                : -MovingEdgeNormals.Normals[MovingIndex];
        bMergedEdges[Edge] = Order.bMergedEdges[Edge];
        EdgeNormals[Edge] = Normal;
        EdgeOffsets[Edge] = FPlanarVector::Dot(Normal, Vertices[Edge]);
    }
    NumVertices = Order.NumEdges;
    return Order.NumMerged;
}

// A merged edge's own normal, which needs the vertex after it.
void FPlanarMinkowskiDifference::ComputeMergedEdgeNormals()
{
    for (int32 Edge = 0; Edge < NumEdges(); ++Edge)
    {
        if (bMergedEdges[Edge])
        {
            EdgeNormals[Edge] = OutwardNormal(Vertices[Next(Edge)] - Vertices[Edge]);
            EdgeOffsets[Edge] = FPlanarVector::Dot(EdgeNormals[Edge], Vertices[Edge]);
        }
    }
}

FPlanarMinkowskiDifference::FFeaturePoint FPlanarMinkowskiDifference::FindNearest() const
{
    if (NumVertices >= 3)
    {
        const FFeaturePoint Inside = FindNearestInside();
        if (Inside.Separation + Radius <= 0.0)
        {
            return Inside;
        }
    }
    return FindNearestOutside();
}

// The edge whose line the origin is least deep behind; only meaningful when the origin is inside the core.
FPlanarMinkowskiDifference::FFeaturePoint FPlanarMinkowskiDifference::FindNearestInside() const
{
    int32 BestEdge = 0;
    double BestHeight = -std::numeric_limits<double>::infinity();
    for (int32 Edge = 0; Edge < NumEdges(); ++Edge)
    {
        const double Height = -EdgeOffsets[Edge];
        if (Height > BestHeight)
        {
            BestHeight = Height;
            BestEdge = Edge;
        }
    }
    FFeaturePoint Nearest;
    Nearest.Index = BestEdge;
    Nearest.bOnEdge = true;
    Nearest.CorePoint = EdgeNormals[BestEdge] * -BestHeight;
    Nearest.Normal = EdgeNormals[BestEdge];
    Nearest.Separation = BestHeight - Radius;
    return Nearest;
}

// The nearest core point over the edges that face the origin (a vertex when the nearest point is an end).
FPlanarMinkowskiDifference::FFeaturePoint FPlanarMinkowskiDifference::FindNearestOutside() const
{
    FFeaturePoint Nearest;
    Nearest.CorePoint = Vertices[0];
    Nearest.Normal = FPlanarVector(0.0, 1.0); // coincident points: push the moving shape up
    int32 NormalEdge = -1;
    double BestDistanceSquared = Vertices[0].SizeSquared();
    for (int32 Edge = 0; Edge < NumEdges(); ++Edge)
    {
        if (EdgeOffsets[Edge] > 0.0)
        {
            continue; // the origin is behind this edge's line: its nearest point is on another edge
        }
        const FPlanarVector Start = Vertices[Edge];
        const FPlanarVector Along = Vertices[Next(Edge)] - Start;
        const double Fraction = std::clamp(-FPlanarVector::Dot(Start, Along) / Along.SizeSquared(), 0.0, 1.0);
        const FPlanarVector Point = Start + Along * Fraction;
        const double DistanceSquared = Point.SizeSquared();
        if (NormalEdge < 0 || DistanceSquared < BestDistanceSquared)
        {
            BestDistanceSquared = DistanceSquared;
            NormalEdge = Edge;
            Nearest.bOnEdge = Fraction > 0.0 && Fraction < 1.0;
            Nearest.Index = Fraction >= 1.0 ? Next(Edge) : Edge;
            Nearest.CorePoint = Point;
        }
    }
    const FPlanarVector Away = (-Nearest.CorePoint).GetSafeNormal();
    if (Nearest.bOnEdge)
    {
        Nearest.Normal = EdgeNormals[NormalEdge];
    }
    else if (Away.SizeSquared() > 0.0)
    {
        Nearest.Normal = Away;
    }
    else if (NormalEdge >= 0)
    {
        Nearest.Normal = EdgeNormals[NormalEdge];
    }
    Nearest.Separation = std::sqrt(BestDistanceSquared) - Radius;
    return Nearest;
}

bool FPlanarMinkowskiDifference::IsFartherThan(double Gap) const
{
    // The core lies behind every edge's line, so the origin's height over any one of them bounds its distance.
    for (int32 Edge = 0; Edge < NumEdges(); ++Edge)
    {
        if (-EdgeOffsets[Edge] - Radius > Gap)
        {
            return true;
        }
    }
    return false;
}

bool FPlanarMinkowskiDifference::Raycast(const FPlanarVector& Delta, double DeltaLength, FFeaturePoint& OutEntry) const
{
    const double IntoLimit = -ParallelSine * DeltaLength;
    FFeaturePoint& Best = OutEntry; // the best entry so far
    Best.Time = NoEntryTime;
    bool bFound = false;
    for (int32 Edge = 0; Edge < NumEdges(); ++Edge)
    {
        // Only an edge the ray goes into, from its outer side, can be entered through.
        const double Approach = FPlanarVector::Dot(EdgeNormals[Edge], Delta);
        if (Approach < IntoLimit)
        {
            bFound |= RaycastEdge(Edge, Delta, Approach, IntoLimit, Best);
        }
    }
    // The rounded shape is convex, so the ray enters it once: a corner's circle lies behind the moved-out lines
    // of the edges beside it and is never reached before an edge the ray enters through.
    if (!bFound && Radius > 0.0)
    {
        for (int32 Vertex = 0; Vertex < NumVertices; ++Vertex)
        {
            bFound |= RaycastVertex(Vertex, Delta, DeltaLength, Best);
        }
    }
    return bFound;
}

// Entry through the edge moved out by the radius; only from its outer side.
bool FPlanarMinkowskiDifference::RaycastEdge(int32 Edge, const FPlanarVector& Delta, double Approach, double IntoLimit,
                                             FFeaturePoint& InOutBest) const
{
    const FPlanarVector& Normal = EdgeNormals[Edge];
    const double Time = (EdgeOffsets[Edge] + Radius) / Approach;
    if (Time < 0.0 || Time > 1.0 || Time >= InOutBest.Time)
    {
        return false;
    }
    const FPlanarVector CorePoint = Delta * Time - Normal * Radius;
    const FPlanarVector Along = Vertices[Next(Edge)] - Vertices[Edge];
    const double Length = Along.Size();
    const double Position = FPlanarVector::Dot(CorePoint - Vertices[Edge], Along) / Length;
    if (Position < -TouchDistance || Position > Length + TouchDistance)
    {
        return false;
    }
    if (Radius <= 0.0 && IsGrazingCorner(Edge, Position, Length, Delta, IntoLimit))
    {
        return false;
    }
    InOutBest.Index = Edge;
    InOutBest.bOnEdge = true;
    InOutBest.CorePoint = CorePoint;
    InOutBest.Normal = Normal;
    InOutBest.Separation = 0.0;
    InOutBest.Time = Time;
    return true;
}

// Entry into the circle of the radius about a core vertex (the rounded corner between two moved-out edges).
bool FPlanarMinkowskiDifference::RaycastVertex(int32 Vertex, const FPlanarVector& Delta, double DeltaLength,
                                               FFeaturePoint& InOutBest) const
{
    const FPlanarVector& Center = Vertices[Vertex];
    const double Approach = FPlanarVector::Dot(Delta, Center);
    const double OutsideSquared = Center.SizeSquared() - Radius * Radius;
    if (Approach <= 0.0 || OutsideSquared < 0.0)
    {
        return false;
    }
    const double Discriminant = Approach * Approach - Delta.SizeSquared() * OutsideSquared;
    if (Discriminant < 0.0)
    {
        return false;
    }
    // The ray's cosine with the circle's normal at entry is -Root / (Radius |Delta|): a tangent ray only grazes.
    const double Root = std::sqrt(Discriminant);
    if (Root <= ParallelSine * Radius * DeltaLength)
    {
        return false;
    }
    // The smaller root of |t Delta - Center| = Radius, in the form that does not cancel.
    const double Time = OutsideSquared / (Approach + Root);
    if (Time > 1.0 || Time >= InOutBest.Time)
    {
        return false;
    }
    InOutBest.Index = Vertex;
    InOutBest.bOnEdge = false;
    InOutBest.CorePoint = Center;
    InOutBest.Normal = (Delta * Time - Center).GetSafeNormal();
    InOutBest.Separation = 0.0;
    InOutBest.Time = Time;
    return true;
}

// A sharp corner is entered only when the ray goes in past both of its faces; otherwise it touches the corner
// and goes on along or away from the other face.
bool FPlanarMinkowskiDifference::IsGrazingCorner(int32 Edge, double Position, double Length, const FPlanarVector& Delta,
                                                 double IntoLimit) const
{
    const bool bAtStart = Position < TouchDistance;
    const bool bAtEnd = Position > Length - TouchDistance;
    return (bAtStart && FPlanarVector::Dot(EdgeNormals[Previous(Edge)], Delta) >= IntoLimit) ||
           (bAtEnd && FPlanarVector::Dot(EdgeNormals[Next(Edge)], Delta) >= IntoLimit);
}

bool FPlanarMinkowskiDifference::IsMovingInto(const FFeaturePoint& Touch, const FPlanarVector& Delta) const
{
    const double IntoLimit = -ParallelSine * Delta.Size();
    const double CoreDistance = Touch.Separation + Radius;
    if (CoreDistance > TouchDistance)
    {
        return FPlanarVector::Dot(Touch.Normal, Delta) < IntoLimit;
    }
    // On a sharp core the normal is not unique at a corner: the move must go in past every face it touches.
    int32 NumTouchedFaces = 0;
    for (int32 Edge = 0; Edge < NumEdges(); ++Edge)
    {
        if (-EdgeOffsets[Edge] < -TouchDistance)
        {
            continue;
        }
        ++NumTouchedFaces;
        if (FPlanarVector::Dot(EdgeNormals[Edge], Delta) >= IntoLimit)
        {
            return false;
        }
    }
    return NumTouchedFaces > 0;
}

FPlanarVector FPlanarMinkowskiDifference::GetStaticCorePoint(const FFeaturePoint& Feature) const
{
    const int32 From = Feature.Index;
    if (!Feature.bOnEdge)
    {
        return Static->GetVertex(StaticIndices[From]);
    }
    const int32 To = Next(From);
    const bool bStaticFace = StaticIndices[From] != StaticIndices[To];
    const bool bMovingFace = MovingIndices[From] != MovingIndices[To];
    if (!bStaticFace)
    {
        return Static->GetVertex(StaticIndices[From]);
    }
    if (!bMovingFace)
    {
        return Feature.CorePoint + Moving->GetVertex(MovingIndices[From]);
    }
    return GetParallelContactMiddle(From, Feature.CorePoint);
}

// Parallel faces touch along an interval: the middle of the static face's part that the moving face covers.
FPlanarVector FPlanarMinkowskiDifference::GetParallelContactMiddle(int32 Edge, const FPlanarVector& CorePoint) const
{
    const FPlanarVector StaticFrom = Static->GetVertex(StaticIndices[Edge]);
    const FPlanarVector StaticAlong = Static->GetVertex(StaticIndices[Next(Edge)]) - StaticFrom;
    const FPlanarVector Tangent = StaticAlong.GetSafeNormal();
    const FPlanarVector MovingFrom = Moving->GetVertex(MovingIndices[Edge]) + CorePoint;
    const FPlanarVector MovingTo = Moving->GetVertex(MovingIndices[Next(Edge)]) + CorePoint;
    const double StaticLength = FPlanarVector::Dot(StaticAlong, Tangent);
    const double MovingA = FPlanarVector::Dot(MovingFrom - StaticFrom, Tangent);
    const double MovingB = FPlanarVector::Dot(MovingTo - StaticFrom, Tangent);
    const double Low = std::max(0.0, std::min(MovingA, MovingB));
    const double High = std::min(StaticLength, std::max(MovingA, MovingB));
    const double Middle = std::clamp(0.5 * (Low + High), 0.0, StaticLength);
    return StaticFrom + Tangent * Middle;
}

FPlanarVector FPlanarMinkowskiDifference::GetStaticSurfaceNormal(const FFeaturePoint& Feature, const FPlanarVector& Delta) const
{
    const int32 From = Feature.Index;
    if (Feature.bOnEdge && StaticIndices[From] != StaticIndices[Next(From)])
    {
        return StaticNormals->Normals[StaticIndices[From]];
    }
    const int32 NumStatic = Static->GetNumVertices();
    if (NumStatic == 1 || Static->GetRadius() > 0.0)
    {
        return Feature.Normal; // a rounded surface: its normal is the contact normal
    }
    const int32 Corner = StaticIndices[From];
    const FPlanarVector& Before = StaticNormals->Normals[(Corner + NumStatic - 1) % NumStatic];
    const FPlanarVector& After = StaticNormals->Normals[Corner];
    return FPlanarVector::Dot(After, Delta) < FPlanarVector::Dot(Before, Delta) ? After : Before;
}
