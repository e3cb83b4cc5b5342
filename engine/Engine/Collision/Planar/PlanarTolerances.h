#pragma once

// The few distances and ratios under which planar geometry counts as touching, parallel or still.
// All lengths are world units (the game's centimetres); every query works in double precision.
namespace PlanarTolerances
{
// Gap under which two surfaces count as touching: a start this close is a contact, not a penetration, and a
// sweep ending exactly at contact starts the next move inside it. Larger swallows real gaps (a character
// would stop short of a ledge); smaller than the rounding of stage coordinates (~1e-10 at 1e5) makes a shape
// placed at contact read as penetrating on the next move.
inline constexpr double TouchDistance = 1e-6;

// Sine of the angle under which two edge directions count as parallel, and under which a move counts as
// sliding along a face instead of into it. Larger merges faces that are visibly turned (contact normals off
// by that angle); smaller lets rounding split parallel faces, so a flat landing reports an end of the contact
// instead of its middle, and a slide along a slope stops at time 0.
inline constexpr double ParallelSine = 1e-9;

// Length of move under which a sweep is only an overlap test. Larger skips short real moves; smaller makes
// the contact time of a near-zero move meaningless (a fraction of almost nothing).
inline constexpr double MinMoveLength = 1e-9;

// Squared length under which a vector has no direction (GetSafeNormal returns zero). Larger turns short but
// valid offsets into "no direction"; smaller divides by lengths that are mostly rounding.
inline constexpr double SafeNormalLengthSquared = 1e-24;
} // namespace PlanarTolerances
