#pragma once

// Forward declarations of the math types, for headers that only name them.

struct FVector;
struct FVector2D;
struct FIntPoint;
struct FRotator;
struct FQuat;
struct FPlane;
struct FBox2D;
struct FRandomStream;
