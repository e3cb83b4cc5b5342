/*
 * Checks that names compare without case, keep their first spelling, and are not added by a mere
 * lookup.
 */
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

TEST(Name, ComparesWithoutCaseAndKeepsFirstSpelling)
{
    // No earlier code may make this name in another spelling, or that spelling would be the one
    // kept.
    const FName First(TEXT("ZelvornGravityProbe"));
    const FName Second("zelvorngravityprobe");
    EXPECT_EQ(First, Second);
    EXPECT_EQ(Second.ToString(), FString("ZelvornGravityProbe"));
    EXPECT_NE(First, FName("ZelvornGravityProbe2"));
}

TEST(Name, EmptyTextIsNoneAndFindNeverAdds)
{
    EXPECT_TRUE(FName("").IsNone());
    EXPECT_EQ(FName("none"), NAME_None);
    const int32 Before = FName::GetNumNames();
    EXPECT_TRUE(FName::Find("NeverCreatedAnywhere").IsNone());
    EXPECT_EQ(FName::GetNumNames(), Before);
}
