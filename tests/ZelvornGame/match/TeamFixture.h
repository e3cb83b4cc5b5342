#pragma once

#include "MatchFixture.h"

namespace MatchTest
{
/** One player in the warm-up, its character with two material slots, and content's pairs for teams 0 and 1. */
class FTeamGame : public FMatchGame
{
protected:
    void SetUp() override
    {
        FMatchGame::SetUp();
        for (int32 Index = 0; Index < 4; ++Index)
        {
            Materials.Add(NewObject<UMaterialInstance>(nullptr, Material));
        }
        TArray<FPlayerMaterial> Pairs;
        Pairs.Add({Materials[0], Materials[1]});
        Pairs.Add({Materials[2], Materials[3]});
        CharacterClass->SetPropertyDefault("PlayerMaterials", Value<TArray<FPlayerMaterial>>(Pairs));
        StartGame(1);
        Mesh()->NumMaterialSlots = 2;
    }

    USkeletalMeshComponent* Mesh() const { return Character(0)->GetMesh(); }
    TArray<UMaterialInterface*> Slots() const { return {Mesh()->GetMaterial(0), Mesh()->GetMaterial(1)}; }

    TArray<UMaterialInstance*> Materials;
};
} // namespace MatchTest
