/*
 * Feeds hand-made units to registries local to each test and checks that a unit registers only
 * after the units before it in its package. Registering fills the shared name table and lists the
 * unit's classes in the package, and the tests read both. The table is never cleared, so the first
 * test must run before the second to see names that are still none.
 */
#include "UObject/CompiledInRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Fills both function slots of each class record. The tests look at names and class order and
// never ask for a class to be constructed.
UClass* NoClass()
{
    return nullptr;
}

FClassRegistrationInfo Slots[3];
FName Names[3][2];
// Each record pairs a text with the address its name is written to, so a name in the table that is
// no longer none shows that its unit has registered.
const FStaticNameRecord NameRecords[3][2] = {
    {{TEXT("RegistryOrder_First_B"), &Names[0][0]}, {TEXT("RegistryOrder_First_C"), &Names[0][1]}},
    {{TEXT("RegistryOrder_Second_A"), &Names[1][0]}, {TEXT("RegistryOrder_Second_D"), &Names[1][1]}},
    {{TEXT("RegistryOrder_Third_A"), &Names[2][0]}, {TEXT("RegistryOrder_Third_B"), &Names[2][1]}},
};
const FClassRegisterCompiledInInfo ClassRecords[3] = {
    {&NoClass, &NoClass, TEXT("UFirst"), &Slots[0]},
    {&NoClass, &NoClass, TEXT("USecond"), &Slots[1]},
    {&NoClass, &NoClass, TEXT("UThird"), &Slots[2]},
};

// Order is both the unit's place in the package and the index into the tables, so it must be 0 to
// 2. Unit(1) carries the two Second names and the class USecond.
FCompiledInUnit Unit(int32 Order)
{
    return {TEXT("/Script/RegistryOrder"), Order, NameRecords[Order], 2, &ClassRecords[Order], 1, nullptr, 0};
}
} // namespace

TEST(CompiledInRegistry, UnitsRegisterInTheirPackagesOrderWhateverOrderTheyArriveIn)
{
    // The linker may run the units' initialisers in any order; here the last comes first.
    FCompiledInRegistry Registry;
    Registry.Record(Unit(2));
    EXPECT_TRUE(Names[2][0].IsNone()) << "a unit waits for the units before it";
    ASSERT_NE(Registry.FindPackage("/Script/RegistryOrder"), nullptr);
    EXPECT_TRUE(Registry.FindPackage("/Script/RegistryOrder")->Classes.IsEmpty());
    Registry.Record(Unit(0));
    EXPECT_FALSE(Names[0][0].IsNone()) << "the first unit registers at once";
    EXPECT_TRUE(Names[2][0].IsNone());
    // Place 1 was the gap: this call registers unit 1 and then the waiting unit 2, which brings
    // the package to three classes.
    Registry.Record(Unit(1));

    const FCompiledInPackage* Package = Registry.FindPackage("/Script/RegistryOrder");
    ASSERT_EQ(Package->Classes.Num(), 3);
    EXPECT_EQ(FString(Package->Classes[0].Name), FString("UFirst"));
    EXPECT_EQ(FString(Package->Classes[1].Name), FString("USecond"));
    EXPECT_EQ(FString(Package->Classes[2].Name), FString("UThird"));
    // Names are numbered as they are made: each unit's names, in unit order, then in the unit's own order.
    int32 Previous = 0;
    for (const auto& UnitNames : Names)
    {
        for (const FName& Name : UnitNames)
        {
            // Strictly greater across rows as well as within them, so the numbering ran First_B,
            // First_C, Second_A and on to Third_B. It holds only if nothing made these names
            // earlier.
            EXPECT_GT(Name.GetComparisonIndex(), Previous);
            Previous = Name.GetComparisonIndex();
        }
    }
    EXPECT_EQ(Names[1][1], FName("RegistryOrder_Second_D"));
}

TEST(CompiledInRegistry, TwoUnitsInOnePlaceBothRegisterWithAWarning)
{
    FCompiledInRegistry Registry;
    testing::internal::CaptureStderr();
    // Both units for place 1 wait until the first unit 0 arrives, which gives UFirst, USecond,
    // USecond. The second unit 0 finds its place already passed and is added at the end.
    Registry.Record(Unit(1));
    Registry.Record(Unit(1));
    Registry.Record(Unit(0));
    Registry.Record(Unit(0));
    const std::string Warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(Warnings.find("a second unit in place 1 of package '/Script/RegistryOrder'"), std::string::npos);
    EXPECT_NE(Warnings.find("a second unit in place 0"), std::string::npos);
    const FCompiledInPackage* Package = Registry.FindPackage("/Script/RegistryOrder");
    ASSERT_EQ(Package->Classes.Num(), 4);
    EXPECT_EQ(FString(Package->Classes[2].Name), FString("USecond"));
    EXPECT_EQ(FString(Package->Classes[3].Name), FString("UFirst")) << "a late second comes last";
}
