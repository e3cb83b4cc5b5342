/*
 * Checks the player state's kill, death and team numbers, and that a change of team reaches the
 * materials of the character it controls. The fixture supplies one player in the warm-up, a mesh
 * with two slots, and material pairs for teams 0 and 1. Three routes must lead to the same
 * refresh: SetTeamNum, the replication callback and client initialisation. To test the last two
 * alone, TeamNum is written through reflection, which stores the number without dressing anyone.
 */
#include "TeamFixture.h"

using namespace MatchTest;

using FPlayerStateTest = FTeamGame;


TEST_F(FPlayerStateTest, NewPlayerStateHasNoKillsNoDeathsAndTeamZero)
{
    AZVPlayerState* Fresh = World()->SpawnActor<AZVPlayerState>(AZVPlayerState::StaticClass());
    AZVPlayerState* Other = World()->SpawnActor<AZVPlayerState>(AZVPlayerState::StaticClass());
    EXPECT_EQ(Fresh->GetNumKills(), 0);
    EXPECT_EQ(Fresh->GetNumDeaths(), 0);
    EXPECT_EQ(Fresh->GetTeamNum(), 0);
    EXPECT_TRUE(Fresh->IsPlayerFriendly(Other)) << "teams never set are both 0";
}

TEST_F(FPlayerStateTest, IsPlayerFriendlyComparesTeamNumbers)
{
    AZVPlayerState* Self = World()->SpawnActor<AZVPlayerState>(AZVPlayerState::StaticClass());
    AZVPlayerState* Other = World()->SpawnActor<AZVPlayerState>(AZVPlayerState::StaticClass());
    struct FCase
    {
        int32 SelfTeam;
        int32 OtherTeam;
        bool bFriendly;
    };
    // Only equality counts: two players at -1 are friends although no material pair exists for
    // that team.
    const FCase Cases[] = {{1, 1, true}, {1, 2, false}, {-1, -1, true}, {0, 7, false}};
    for (const FCase& Case : Cases)
    {
        Self->SetTeamNum(Case.SelfTeam);
        Other->SetTeamNum(Case.OtherTeam);
        EXPECT_EQ(Self->IsPlayerFriendly(Other), Case.bFriendly) << Case.SelfTeam << " " << Case.OtherTeam;
        EXPECT_TRUE(Self->IsPlayerFriendly(Self));
    }
    EXPECT_FALSE(Self->IsPlayerFriendly(nullptr)) << "no player is nobody's friend";
}

TEST_F(FPlayerStateTest, SetTeamNumStoresAnyNumberAndDressesTheCharacterAtOnce)
{
    struct FCase
    {
        int32 Team;
        // Teams 0 and 1 take pairs 0 and 1. Teams 3 and -1 lie outside the two pairs, so the slots
        // stay bare, though the number is stored all the same.
        TArray<UMaterialInterface*> Slots; // after the call, from bare slots
    };
    const FCase Cases[] = {{1, {Materials[2], Materials[3]}}, {0, {Materials[0], Materials[1]}},
                           {3, {nullptr, nullptr}},           {-1, {nullptr, nullptr}}};
    for (const FCase& Case : Cases)
    {
        // Without clearing, an invalid team would still show the pair of the case before it, since
        // a refresh with no pair leaves the slots untouched.
        Mesh()->SetMaterial(0, nullptr);
        Mesh()->SetMaterial(1, nullptr);
        PlayerState(0)->SetTeamNum(Case.Team);
        EXPECT_EQ(PlayerState(0)->GetTeamNum(), Case.Team);
        EXPECT_EQ(Slots(), Case.Slots) << Case.Team;
    }
}

TEST_F(FPlayerStateTest, RefreshLeavesAPawnThatIsNotTheGamesCharacterAlone)
{
    AZVCharacter* Before = Character(0);
    APawn* Other = World()->SpawnActor<APawn>(APawn::StaticClass(), FVector(0.0, 0.0, 500.0));
    // Possessing a plain pawn moves the player state away from the character, so neither the
    // setter nor the callback has a game character to dress.
    Controller(0)->Possess(Other);
    PlayerState(0)->SetTeamNum(1);
    CallReflected(PlayerState(0), "OnRep_TeamNum");
    EXPECT_EQ(PlayerState(0)->GetTeamNum(), 1);
    EXPECT_EQ(Before->GetMesh()->GetMaterial(0), nullptr) << "the character it left is not its pawn";

    AZVPlayerState* Unowned = World()->SpawnActor<AZVPlayerState>(AZVPlayerState::StaticClass());
    Unowned->SetTeamNum(3);
    EXPECT_EQ(Unowned->GetTeamNum(), 3) << "stored without a pawn";
}

TEST_F(FPlayerStateTest, ReplicationAndClientInitialisationRefreshTheMaterials)
{
    PropertyOf<int32>(PlayerState(0), "TeamNum") = 1;
    CallReflected(PlayerState(0), "OnRep_TeamNum");
    EXPECT_EQ(Slots(), (TArray<UMaterialInterface*>{Materials[2], Materials[3]}));

    // Back to team 0 after team 1, so the slots must really change and cannot pass on what the
    // callback left there.
    PropertyOf<int32>(PlayerState(0), "TeamNum") = 0;
    PlayerState(0)->ClientInitialize(Controller(0));
    EXPECT_EQ(Slots(), (TArray<UMaterialInterface*>{Materials[0], Materials[1]}));
    EXPECT_EQ(PlayerState(0)->GetOwner(), Controller(0));
}

TEST_F(FPlayerStateTest, ResetClearsKillsAndDeathsOnly)
{
    AZVPlayerState* State = PlayerState(0);
    State->SetTeamNum(1);
    // Team and score get values other than their defaults, so a reset that touched them would be
    // noticed.
    State->SetScore(12.f);
    for (int32 Kill = 0; Kill < 4; ++Kill)
    {
        State->AddKill();
    }
    State->AddDeath();
    State->AddDeath();
    State->Reset();
    EXPECT_EQ(State->GetNumKills(), 0);
    EXPECT_EQ(State->GetNumDeaths(), 0);
    EXPECT_EQ(State->GetTeamNum(), 1);
    EXPECT_EQ(State->GetScore(), 12.f);
}

TEST_F(FPlayerStateTest, ReplicatedPropertiesFollowTheEnginesOwn)
{
    TArray<FLifetimeProperty> Properties;
    PlayerState(0)->GetLifetimeReplicatedProps(Properties);
    // The class's own replicated properties are these three. Score belongs to the engine's base
    // class and is in the list only if the base adds its properties too.
    ExpectModuleReplication(AZVPlayerState::StaticClass(), Properties, {"NumKills", "NumDeaths", "TeamNum"});
    EXPECT_TRUE(ContainsReplicated(APlayerState::StaticClass(), Properties, "Score"));
}
