#pragma once

// The distances under which the engine's component moves treat a move as none, and how far they stay off
// what blocks them. World units (centimetres).
namespace WorldCollisionTolerances
{
// A blocked move ends this far short of the contact, measured along the move (the hit's time is pulled back
// by this distance over the move's length, never below 0). It keeps the next move's start out of the surface
// even after rounding; larger leaves visible gaps under characters, smaller lets rounding start the next
// move in penetration.
inline constexpr double MovePullBackDistance = 0.1;

// A swept move shorter than this only turns the component (the engine's 4 * KINDA_SMALL_NUMBER): a sweep over
// a shorter distance reports contact times made of rounding.
inline constexpr double MinSweepMoveLength = 4e-4;

// Squared length under which a projected axis of a query shape counts as pointing along depth (X) and gives
// no direction in the play plane.
inline constexpr double MinPlanarAxisLengthSquared = 1e-12;
} // namespace WorldCollisionTolerances
