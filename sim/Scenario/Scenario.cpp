/*
 * Loads a scenario through the reader, words an expectation for messages and maps an object name
 * to its class. The last two rely on what the reader has checked and filled in.
 */
#include "Scenario/Scenario.h"

#include "Scenario/ScenarioReader.h"


std::string FExpectation::Describe() const
{
    switch (Kind)
    {
    // The reader sets Object for both value kinds and Path for this one, so neither is tested
    // here.
    case EKind::Property:
        return Object->ToString() + "." + Path->GetText();
    case EKind::PawnState:
        return Object->ToString() + "." + PawnField;
    case EKind::MatchState:
        return "matchState";
    case EKind::Event:
        return "event " + Text + (Object ? " of " + Object->ToString() : std::string());
    default:
        return "log \"" + Text + "\"";
    }
}

std::unique_ptr<FScenario> FScenario::Load(const std::string& Path, const std::string& DefaultContentPath)
{
    auto Scenario = std::make_unique<FScenario>();
    Scenario->Path = Path;
    Scenario->Library = std::make_unique<FContentLibrary>();
    // The reader fills the scenario in place and loads content into its library, which must
    // therefore exist by now.
    FScenarioReader Reader(*Scenario, FJsonCursor::LoadFile(Path));
    Reader.Read(DefaultContentPath);
    return Scenario;
}

UClass* FScenario::ClassOf(const FObjectName& Name) const
{
    switch (Name.Kind)
    {
    case FObjectName::EKind::Pawn:
        return Classes.Pawn;
    case FObjectName::EKind::Controller:
        return Classes.Controller;
    case FObjectName::EKind::PlayerState:
        return Classes.PlayerState;
    case FObjectName::EKind::GameMode:
        return Stage.GameModeClass;
    case FObjectName::EKind::GameState:
        return Classes.GameState;
    case FObjectName::EKind::WorldSettings:
        return Stage.WorldSettingsClass;
    default:
        return Stage.CameraClass;
    }
}
