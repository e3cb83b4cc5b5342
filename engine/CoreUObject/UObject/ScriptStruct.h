#pragma once

#include "UObject/Struct.h"

#include <new>

/** A reflected plain structure, with the operations that make, copy and destroy its values. */
class UScriptStruct : public UStruct
{
public:
    using Super = UStruct;
    using ThisClass = UScriptStruct;
    static UClass* StaticClass();

    /** The C++ operations of one structure type. */
    struct ICppStructOps
    {
        int32 Size = 0;
        int32 Alignment = 1;
        void (*Construct)(void* Dest) = nullptr;
        void (*Destruct)(void* Dest) = nullptr;
        void (*Copy)(void* Dest, const void* Src) = nullptr;
    };

    /** The operations of T, made once: what a structure's operations factory returns. */
    template <typename T>
    static ICppStructOps* MakeCppStructOps()
    {
        static ICppStructOps Ops{static_cast<int32>(sizeof(T)), static_cast<int32>(alignof(T)),
                                 [](void* Dest) { new (Dest) T(); },
                                 [](void* Dest) { static_cast<T*>(Dest)->~T(); },
                                 [](void* Dest, const void* Src) { *static_cast<T*>(Dest) = *static_cast<const T*>(Src); }};
        return &Ops;
    }

    ICppStructOps* GetCppStructOps() const { return CppStructOps; }

    ICppStructOps* CppStructOps = nullptr;
};
