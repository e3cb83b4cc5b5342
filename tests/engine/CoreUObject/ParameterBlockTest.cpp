/*
 * Checks the two places where a caller's idea of a reflected function's parameters meets the
 * function's own: ProcessEvent, which is handed a raw struct, and AddUnique on a delegate, which
 * is handed a function by name. Refusals are read from captured stderr, so a capture has to be
 * collected before the next one starts. Both tests also run an accepted case, so a check that
 * refused everything would fail them too.
 */
#include "Fixtures/ReflectionProbe.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <string>

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace
{
struct FAddParms
{
    // The sum of the defaults, 42, differs from the 0 the result starts at, so a call that ran can
    // be told from one that was refused.
    int32 A = 4;
    int32 B = 38;
    int32 ReturnValue = 0;
};
} // namespace

TEST(ParameterBlock, BlocksOfAnotherSizeThanTheFunctionsAreRefusedLoudly)
{
    UReflectionProbe* Probe = NewObject<UReflectionProbe>();
    UFunction* Add = Probe->FindFunctionChecked("AddNumbers");

    // Leaves out the result: two int32 make 8 bytes against the 12 the function takes, so running
    // it would write the result past the end of this struct.
    struct FShortParms
    {
        int32 A = 4;
        int32 B = 38;
    } Short;
    CaptureStderr();
    Probe->ProcessEvent(Add, &Short);
    const std::string Refusal = GetCapturedStderr();
    EXPECT_NE(Refusal.find("AddNumbers"), std::string::npos) << Refusal;
    EXPECT_NE(Refusal.find("8 bytes"), std::string::npos) << Refusal;
    EXPECT_NE(Refusal.find("takes 12"), std::string::npos) << Refusal;

    struct FLongParms
    {
        // The right block comes first and one more int32 brings the size to 16, so a call that ran
        // despite the size would leave 42 in ReturnValue.
        FAddParms Parms;
        int32 Extra = 0;
    } Long;
    CaptureStderr();
    Probe->ProcessEvent(Add, &Long);
    EXPECT_NE(GetCapturedStderr().find("16 bytes"), std::string::npos);
    EXPECT_EQ(Long.Parms.ReturnValue, 0) << "the function did not run";

    CaptureStderr();
    Probe->ProcessEvent(Add, static_cast<void*>(nullptr));
    EXPECT_NE(GetCapturedStderr().find("without its parameter block"), std::string::npos);

    FAddParms Right;
    Probe->ProcessEvent(Add, &Right);
    EXPECT_EQ(Right.ReturnValue, 42) << "the function's own block runs it";
}

TEST(ParameterBlock, DelegatesBindOnlyFunctionsWithTheSignaturesParameters)
{
    struct FBindingRow
    {
        const char* Function;
        bool bBinds;
        const char* Reason;
    };
    const FBindingRow Rows[] = {
        {"RecordScores", true, ""},
        {"AddNumbers", false, "its parameters are not the delegate's"},   // two integers and a result
        {"OnPoked", false, "its parameters are not the delegate's"},      // one integer
        {"Describe", false, "its parameters are not the delegate's"},     // a string in, a string out
        {"NoSuchFunction", false, "no such reflected function"},
    };
    for (const FBindingRow& Row : Rows)
    {
        UReflectionProbe* Source = NewObject<UReflectionProbe>();
        UReflectionProbe* Listener = NewObject<UReflectionProbe>();
        CaptureStderr();
        const bool bBound = Source->OnScores.AddUnique(Listener, Row.Function, FProbeScoresSignature::StaticSignature());
        const std::string Message = GetCapturedStderr();
        EXPECT_EQ(bBound, Row.bBinds) << Row.Function;
        EXPECT_EQ(Source->OnScores.IsBound(), Row.bBinds) << Row.Function;
        EXPECT_NE(Message.find(Row.Reason), std::string::npos) << Row.Function << ": " << Message;
        // Broadcasting after a refusal as well shows that the failed call left no binding behind.
        Source->OnScores.Broadcast({5});
        EXPECT_EQ(Listener->ReceivedScores.Num(), Row.bBinds ? 1 : 0) << Row.Function;
    }
    // RecordScores binds in the table above, so the null listener is what gets this call refused.
    FProbeScoresSignature Unbound;
    EXPECT_FALSE(Unbound.AddUnique(nullptr, "RecordScores", FProbeScoresSignature::StaticSignature()));
}
