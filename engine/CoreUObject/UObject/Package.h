#pragma once

#include "UObject/Object.h"

/** The outermost object of a set of types or assets, e.g. "/Script/ZelvornGame". */
class UPackage : public UObject
{
public:
    using Super = UObject;
    using ThisClass = UPackage;
    static UClass* StaticClass();

    bool HasAnyPackageFlags(uint32 Flags) const { return (PackageFlags & Flags) != 0; }
    uint32 GetPackageFlags() const { return PackageFlags; }
    void SetPackageFlags(uint32 Flags) { PackageFlags |= Flags; }

private:
    uint32 PackageFlags = PKG_None;
};
