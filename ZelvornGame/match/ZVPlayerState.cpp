#include "ZVPlayerState.h"

#include "Net/UnrealNetwork.h"
#include "ZVCharacter.h"

AZVPlayerState::AZVPlayerState(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer), NumKills(0), NumDeaths(0), TeamNum(0)
{
}

void AZVPlayerState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
    Super::GetLifetimeReplicatedProps(OutLifetimeProps);
    DOREPLIFETIME(AZVPlayerState, NumKills);
    DOREPLIFETIME(AZVPlayerState, NumDeaths);
    DOREPLIFETIME(AZVPlayerState, TeamNum);
}

// Unlike the engine's reset, the base is not run: the score stays and no reset event reaches content.
void AZVPlayerState::Reset()
{
    NumKills = 0;
    NumDeaths = 0;
}

void AZVPlayerState::ClientInitialize(AController* C)
{
    Super::ClientInitialize(C);
    OnRep_TeamNum();
}

bool AZVPlayerState::IsPlayerFriendly(const AZVPlayerState* PS) const
{
    // A missing player is no friend: nothing says it shares this team.
    return PS != nullptr && PS->TeamNum == TeamNum;
}

void AZVPlayerState::SetTeamNum(int32 NewTeamNum)
{
    TeamNum = NewTeamNum;
    OnRep_TeamNum();
}

void AZVPlayerState::OnRep_TeamNum()
{
    if (AZVCharacter* Character = Cast<AZVCharacter>(GetPawn()))
    {
        Character->UpdatePlayerMaterial();
    }
}
