/*
 * Defines the conversion from FVector here, where FVector is a complete type.
 */
#include "Math/Vector2D.h"

#include "Math/Vector.h"

FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}
