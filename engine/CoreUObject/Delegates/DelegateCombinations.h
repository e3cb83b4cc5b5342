/*
 * Each macro turns one line into a free wrapper function declaration and a delegate class whose
 * Broadcast hands the delegate and its arguments to that wrapper. The parameter types also go to
 * the base template, after the class's own name. The wrapper and StaticSignature are only declared
 * by the macro, so code that calls them links only once their bodies exist. The variants differ in
 * the number of type and name pairs, from none to nine.
 */
#pragma once

// Dynamic multicast delegate declarations. Each declares the delegate type and its wrapper; the reflection tool
// reads the same line and generates the wrapper's body and the signature function.

#include "UObject/ScriptDelegates.h"

// A forward declaration is enough, since the macros use the type only as a pointer result.
class UFunction;

// The wrapper is declared before the class because the inline Broadcast calls it. FOnDone as the
// name gives FOnDone_DelegateWrapper and class FOnDone.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE(DelegateName) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast() const { DelegateName##_DelegateWrapper(*this); } \
    };

// Type and name are separate macro arguments: (FOnHit, float, Damage) gives Broadcast(float
// Damage). A type with a bare comma, such as TMap<int32, float>, would be split in two, so it
// needs an alias.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(DelegateName, T1, N1) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1) const { DelegateName##_DelegateWrapper(*this, N1); } \
    };

// Both names land in one parameter list and so must differ.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(DelegateName, T1, N1, T2, N2) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2) const { DelegateName##_DelegateWrapper(*this, N1, N2); } \
    };

// A parameter declared by value is copied into Broadcast and again into the wrapper; declaring it
// as a const reference avoids both copies.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(DelegateName, T1, N1, T2, N2, T3, N3) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2, T3 N3); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2, T3> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2, T3 N3) const { DelegateName##_DelegateWrapper(*this, N1, N2, N3); } \
    };

// Broadcast is const and the wrapper takes a const reference, so a delegate can be raised through
// a const owner.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2, T3 N3, T4 N4); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2, T3, T4> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2, T3 N3, T4 N4) const { DelegateName##_DelegateWrapper(*this, N1, N2, N3, N4); } \
    };

// The wrapper is a free function in the scope of the use, so two delegates of one name cannot
// share a scope.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2, T3 N3, T4 N4, T5 N5); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2, T3, T4, T5> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2, T3 N3, T4 N4, T5 N5) const { DelegateName##_DelegateWrapper(*this, N1, N2, N3, N4, N5); } \
    };

// Each line but the last must end in a backslash, and a line comment inside the body would swallow
// the rest of the macro.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SixParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2, T3, T4, T5, T6> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6) const { DelegateName##_DelegateWrapper(*this, N1, N2, N3, N4, N5, N6); } \
    };

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6, T7 N7); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2, T3, T4, T5, T6, T7> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6, T7 N7) const { DelegateName##_DelegateWrapper(*this, N1, N2, N3, N4, N5, N6, N7); } \
    };

#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_EightParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6, T7 N7, T8 N8); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2, T3, T4, T5, T6, T7, T8> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6, T7 N7, T8 N8) const { DelegateName##_DelegateWrapper(*this, N1, N2, N3, N4, N5, N6, N7, N8); } \
    };

// A pair appears in five places that must agree in order: the macro's list, the wrapper's
// parameters, the base's types, Broadcast's parameters and the call.
#define DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(DelegateName, T1, N1, T2, N2, T3, N3, T4, N4, T5, N5, T6, N6, T7, N7, T8, N8, T9, N9) \
    void DelegateName##_DelegateWrapper(const FMulticastScriptDelegate& Delegate, T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6, T7 N7, T8 N8, T9 N9); \
    class DelegateName : public TBaseDynamicMulticastDelegate<DelegateName, T1, T2, T3, T4, T5, T6, T7, T8, T9> \
    { \
    public: \
        static UFunction* StaticSignature(); \
        void Broadcast(T1 N1, T2 N2, T3 N3, T4 N4, T5 N5, T6 N6, T7 N7, T8 N8, T9 N9) const { DelegateName##_DelegateWrapper(*this, N1, N2, N3, N4, N5, N6, N7, N8, N9); } \
    };
