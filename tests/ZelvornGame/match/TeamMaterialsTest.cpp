/*
 * Calls the character's material update directly and checks which overrides end up on its two mesh
 * slots. The team number comes from the player state and picks a pair, the first material for slot
 * 0 and the second for slot 1. Without a pair for the team, or without the game's player state,
 * the slots stay as they were. TeamNum is mostly written through reflection so that the tested
 * call is the one that dresses the mesh.
 */
#include "TeamFixture.h"

using namespace MatchTest;

using FTeamMaterialsTest = FTeamGame;

TEST_F(FTeamMaterialsTest, UpdatePlayerMaterialAppliesThePairOfAValidTeamOnly)
{
    struct FCase
    {
        int32 Team;
        TArray<UMaterialInterface*> Slots;
    };
    // With two pairs, 2 is the first index past the end and -1 the first below the start.
    const FCase Cases[] = {{1, {Materials[2], Materials[3]}}, {2, {nullptr, nullptr}}, {-1, {nullptr, nullptr}}};
    for (const FCase& Case : Cases)
    {
        Mesh()->SetMaterial(0, nullptr);
        Mesh()->SetMaterial(1, nullptr);
        PropertyOf<int32>(PlayerState(0), "TeamNum") = Case.Team;
        Character(0)->UpdatePlayerMaterial();
        EXPECT_EQ(Slots(), Case.Slots) << Case.Team;
    }
}

TEST_F(FTeamMaterialsTest, OutOfRangeTeamKeepsThePairLastApplied)
{
    PlayerState(0)->SetTeamNum(1);
    PropertyOf<int32>(PlayerState(0), "TeamNum") = 2;
    Character(0)->UpdatePlayerMaterial();
    EXPECT_EQ(Slots(), (TArray<UMaterialInterface*>{Materials[2], Materials[3]}));
}

TEST_F(FTeamMaterialsTest, EmptyHeadLegsMaterialClearsTheOverrideOfSlotOne)
{
    auto& Pairs = PropertyOf<TArray<FPlayerMaterial>>(Character(0), "PlayerMaterials");
    Pairs[1].HeadLegsMaterial = nullptr;
    // Slot 1 starts with a material, so the empty reference must actively clear it; a bare slot
    // would prove nothing.
    Mesh()->SetMaterial(1, Materials[0]);
    PropertyOf<int32>(PlayerState(0), "TeamNum") = 1;
    Character(0)->UpdatePlayerMaterial();
    EXPECT_EQ(Slots(), (TArray<UMaterialInterface*>{Materials[2], nullptr}));
}

TEST_F(FTeamMaterialsTest, SecondCallWithTheSameTeamLeavesTheMeshAsTheFirst)
{
    PropertyOf<int32>(PlayerState(0), "TeamNum") = 1;
    Character(0)->UpdatePlayerMaterial();
    const TArray<UMaterialInterface*> AfterFirst = Slots();
    Character(0)->UpdatePlayerMaterial();
    EXPECT_EQ(Slots(), AfterFirst);
    // The second call reuses the two override entries and does not add more.
    EXPECT_EQ(Mesh()->OverrideMaterials.Num(), 2);
}

TEST_F(FTeamMaterialsTest, CharacterWithoutTheGamesPlayerStateKeepsItsMaterials)
{
    // Team 1 has a pair, so if the slots stay bare the cause is the player state, first absent and
    // then of the engine's class.
    PropertyOf<int32>(PlayerState(0), "TeamNum") = 1;
    Character(0)->SetPlayerState(nullptr);
    Character(0)->UpdatePlayerMaterial();
    EXPECT_EQ(Slots(), (TArray<UMaterialInterface*>{nullptr, nullptr}));

    Character(0)->SetPlayerState(World()->SpawnActor<APlayerState>(APlayerState::StaticClass()));
    Character(0)->UpdatePlayerMaterial();
    EXPECT_EQ(Slots(), (TArray<UMaterialInterface*>{nullptr, nullptr}));
}
