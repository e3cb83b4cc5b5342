/*
 * Sizes, counts and replicates the match's scores and clock. SetNumTeams has to run first, since
 * AddTeamScore refuses a team without a slot. Replication calls the OnRep functions on clients
 * only, so AddTeamScore, ResetTeamScores and SetRemainingTime broadcast for themselves.
 */
#include "ZVGameState.h"

#include "Net/UnrealNetwork.h"

void AZVGameState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
    Super::GetLifetimeReplicatedProps(OutLifetimeProps);
    DOREPLIFETIME(AZVGameState, NumTeams);
    DOREPLIFETIME(AZVGameState, TeamScores);
    DOREPLIFETIME(AZVGameState, RemainingTime);
}

int32 AZVGameState::GetWinningTeam() const
{
    // Strictly greater: a tie goes to the lower index, and no positive score leaves team 0.
    int32 BestScore = 0;
    int32 Winner = 0;
    for (int32 Team = 0; Team < TeamScores.Num(); ++Team)
    {
        // Scores {2, 5, 5} give team 1: the second 5 does not beat the first.
        if (TeamScores[Team] > BestScore)
        {
            BestScore = TeamScores[Team];
            Winner = Team;
        }
    }
    return Winner;
}

int32 AZVGameState::AddTeamScore(int32 Team)
{
    if (!TeamScores.IsValidIndex(Team))
    {
        return -1;
    }
    ++TeamScores[Team];
    OnTeamScoresUpdated.Broadcast(TeamScores);
    return TeamScores[Team];
}

void AZVGameState::ResetTeamScores()
{
    for (int32& Score : TeamScores)
    {
        Score = 0;
    }
    OnTeamScoresUpdated.Broadcast(TeamScores);
}

void AZVGameState::SetNumTeams(int32 NumberOfTeams)
{
    NumTeams = NumberOfTeams;
    // Scores {3, 1} become {3, 1, 0, 0} for 4 teams; for 1 team both stay, and GetWinningTeam
    // still compares both.
    while (TeamScores.Num() < NumberOfTeams)
    {
        TeamScores.Add(0);
    }
}

void AZVGameState::SetRemainingTime(float Seconds)
{
    RemainingTime = Seconds;
    OnRemainingTimeUpdated.Broadcast(Seconds);
}

// The engine's SetMatchState also calls this directly on the server, so listeners there hear it
// too.
void AZVGameState::OnRep_MatchState()
{
    Super::OnRep_MatchState();
    OnMatchStateUpdated.Broadcast(MatchState);
}

void AZVGameState::OnRep_RemainingTime()
{
    OnRemainingTimeUpdated.Broadcast(RemainingTime);
}

void AZVGameState::OnRep_TeamScores()
{
    OnTeamScoresUpdated.Broadcast(TeamScores);
}
