/*
 * Reads a scenario's JSON into the scenario object and checks it against the game it will play, so
 * that wrong names, values and frames are reported at their place in the file before play starts.
 * Read fixes the order: the step gives the frame count, the frame count bounds frame numbers, the
 * stage and defaults give the classes, and the joins bound player indices. Actions and
 * expectations come last because they are checked against all of these. Values to write or compare
 * stay JSON, since the objects they name do not exist yet. The code after a Fail counts on its not
 * returning.
 */
#include "Scenario/ScenarioReader.h"

#include "Content/PropertyValue.h"
#include "GameFramework/GameModeBase.h"
#include "HAL/IConsoleManager.h"
#include "UObject/Class.h"
#include "UObject/Function.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32 MaxPlayers = 64; // local players of one process; a bound on the file, not a rule of the game
constexpr int32 MaxViewportSide = 16384;
constexpr double MaxTimeDilation = 100.0;
/** A frame's time slack when seconds are turned into frames: keeps 1.0 s at 1/60 s from landing a frame late. */
constexpr double FrameRoundingSlack = 1e-6;

const char* const PawnFields[] = {"location", "rotation", "velocity", "mode", "up"};

bool IsPawnField(const std::string& Text)
{
    return std::find(std::begin(PawnFields), std::end(PawnFields), Text) != std::end(PawnFields);
}

// Reads a class-valued property from a default object by name. Null stands for a missing object or
// property, a property of another kind or a class left unset; ReadObjectName later refuses names
// whose class is null.
UClass* ClassDefault(UObject* Defaults, const char* PropertyName)
{
    const FProperty* Property = Defaults ? Defaults->GetClass()->FindPropertyByName(PropertyName) : nullptr;
    return Property && Property->Kind == EPropertyKind::Class
               ? *static_cast<UClass* const*>(Property->ContainerPtrToValuePtr(static_cast<const void*>(Defaults)))
               : nullptr;
}
} // namespace

void FScenarioReader::Read(const std::string& DefaultContentPath)
{
    Root.ExpectObject({"description", "stage", "step", "frames", "seconds", "players", "viewport", "defaults",
                       "actions", "expect"});
    if (const auto Description = Root.Find("description"))
    {
        Scenario.Description = Description->String();
    }
    ReadStep();
    ReadFrames();
    Scenario.Library->LoadFile(DefaultContentPath);
    // Defaults name content classes, which the stage's content may add: the stage comes first, and the
    // defaults apply before anything of the stage is spawned.
    Scenario.Stage = FStage::Load(Root.Member("stage").FilePath(), *Scenario.Library);
    if (const auto Defaults = Root.Find("defaults"))
    {
        Scenario.Library->ApplyDefaults(*Defaults);
    }
    ReadClasses();
    ReadPlayers();
    ReadViewport();
    if (const auto Actions = Root.Find("actions"))
    {
        // Every player's index is known before the actions are read: joins written as actions count too.
        for (const FJsonCursor& Json : Actions->Elements())
        {
            Scenario.NumJoins += Json.Has("join") ? 1 : 0;
        }
        CheckPlayerCount(*Actions);
        for (const FJsonCursor& Json : Actions->Elements())
        {
            ReadAction(Json);
        }
    }
    // A stable sort keeps the order of the file within a frame. Later joins from "players" were
    // added before the entries of "actions", so a player joining at frame 5 comes before a key
    // pressed at frame 5.
    std::stable_sort(Scenario.Actions.begin(), Scenario.Actions.end(),
                     [](const FScenarioAction& A, const FScenarioAction& B) { return A.Frame < B.Frame; });
    if (const auto Expectations = Root.Find("expect"))
    {
        for (const FJsonCursor& Json : Expectations->Elements())
        {
            ReadExpectation(Json);
        }
    }
}

void FScenarioReader::ReadStep()
{
    if (const auto Step = Root.Find("step"))
    {
        const double Seconds = Step->Number();
        if (Seconds <= 0.0 || Seconds > 1.0)
        {
            Step->Fail("the step must be above 0 and at most 1 second");
        }
        Scenario.Step = static_cast<float>(Seconds);
    }
}

void FScenarioReader::ReadFrames()
{
    const auto Frames = Root.Find("frames");
    const auto Seconds = Root.Find("seconds");
    if (Frames.has_value() == Seconds.has_value())
    {
        Root.Fail("give either \"frames\" or \"seconds\"");
    }
    if (Frames)
    {
        Scenario.Frames = static_cast<int32>(Frames->Integer(1, FScenario::MaxFrames));
        return;
    }
    // A part of a frame counts as a whole one: at 1/60 s, 0.51 s is 30.6 steps and gives 31
    // frames. The count stays a double until its range is checked, so a huge time cannot overflow
    // the cast.
    const double Count = std::ceil(Seconds->Number() / Scenario.Step - FrameRoundingSlack);
    if (Count < 1.0 || Count > FScenario::MaxFrames)
    {
        Seconds->Fail("must give between 1 and " + std::to_string(FScenario::MaxFrames) + " frames");
    }
    Scenario.Frames = static_cast<int32>(Count);
}

// Takes the classes from the game mode's default object, so the stage must be loaded first, and
// the scenario's defaults applied, for a class they set there to be the one found.
void FScenarioReader::ReadClasses()
{
    UObject* Defaults = Scenario.Stage.GameModeClass->GetDefaultObject();
    Scenario.Classes.Pawn = ClassDefault(Defaults, "DefaultPawnClass");
    Scenario.Classes.Controller = ClassDefault(Defaults, "PlayerControllerClass");
    Scenario.Classes.PlayerState = ClassDefault(Defaults, "PlayerStateClass");
    Scenario.Classes.GameState = ClassDefault(Defaults, "GameStateClass");
}

// Players are a plain number, all joining before play, or a list of join frames. In the list,
// frame 0 counts towards the initial players and a later frame becomes a join action: joins at 0,
// 0 and 120 give two initial players and one action. Without the key nobody joins at the start.
void FScenarioReader::ReadPlayers()
{
    const auto Players = Root.Find("players");
    if (!Players)
    {
        return;
    }
    if (Players->IsNumber())
    {
        Scenario.InitialPlayers = static_cast<int32>(Players->Integer(0, MaxPlayers));
        return;
    }
    if (!Players->IsArray())
    {
        Players->Fail("must be a number of players or an array of joins");
    }
    for (const FJsonCursor& Json : Players->Elements())
    {
        Json.ExpectObject({"join"});
        const int32 Frame = ReadFrameNumber(Json.Member("join"), 0);
        if (Frame == 0)
        {
            ++Scenario.InitialPlayers;
            continue;
        }
        FScenarioAction Join;
        Join.Kind = FScenarioAction::EKind::Join;
        Join.Frame = Frame;
        Join.Where = Json;
        Scenario.Actions.push_back(Join);
        ++Scenario.NumJoins;
    }
    CheckPlayerCount(*Players);
}

void FScenarioReader::CheckPlayerCount(const FJsonCursor& Json) const
{
    if (Scenario.GetNumPlayers() > MaxPlayers)
    {
        Json.Fail("at most " + std::to_string(MaxPlayers) + " players join");
    }
}

void FScenarioReader::ReadViewport()
{
    if (const auto Viewport = Root.Find("viewport"))
    {
        const std::vector<FJsonCursor> Sides = Viewport->Elements();
        if (Sides.size() != 2)
        {
            Viewport->Fail("must be [width, height]");
        }
        Scenario.Viewport = FIntPoint(static_cast<int32>(Sides[0].Integer(1, MaxViewportSide)),
                                      static_cast<int32>(Sides[1].Integer(1, MaxViewportSide)));
    }
}

int32 FScenarioReader::ReadFrameNumber(const FJsonCursor& Json, int32 First) const
{
    // The range reaches one past the valid frames at both ends, so that -1 and 100001 get the
    // clearer messages below.
    const int32 Frame = static_cast<int32>(Json.Integer(-1, int64_t(FScenario::MaxFrames) + 1));
    if (Frame < First)
    {
        Json.Fail(First == 0 ? "must be at least 0" : "comes before frame 1");
    }
    if (Frame > Scenario.Frames)
    {
        Json.Fail("comes after the last frame, " + std::to_string(Scenario.Frames));
    }
    return Frame;
}

// Gives the frame named by "frame" or by a time in "at", or -1 when neither is there and none is
// required. Accepted frames are never negative, so -1 cannot be mistaken for one.
int32 FScenarioReader::ReadWhen(const FJsonCursor& Json, bool bRequired, int32 First) const
{
    const auto Frame = Json.Find("frame");
    const auto At = Json.Find("at");
    if (Frame && At)
    {
        Json.Fail("give either \"frame\" or \"at\", not both");
    }
    if (Frame)
    {
        return ReadFrameNumber(*Frame, First);
    }
    if (At)
    {
        const double Seconds = At->Number();
        if (Seconds < 0.0)
        {
            At->Fail("comes before frame 1");
        }
        // Picks the first frame that starts at or after the time; frame N starts after N-1 steps,
        // hence the added 1. At 1/60 s, 0.5 s is 30 steps and gives frame 31, and 0 gives frame 1.
        // In a run of 60 frames, a time of 1.0 s falls on frame 61 and is refused.
        const double Frame = std::ceil(Seconds / Scenario.Step - FrameRoundingSlack) + 1.0;
        if (Frame > Scenario.Frames)
        {
            At->Fail("comes after the last frame, " + std::to_string(Scenario.Frames));
        }
        return static_cast<int32>(Frame);
    }
    if (bRequired)
    {
        Json.Fail("missing key \"frame\" (or \"at\")");
    }
    return -1;
}

// Returns only names whose class exists in this game, so callers use ClassOf's result without a
// null test. Names without a player carry index -1, which passes the index check.
FObjectName FScenarioReader::ReadObjectName(const FJsonCursor& Json) const
{
    const std::optional<FObjectName> Name = FObjectName::Parse(Json.Name());
    if (!Name)
    {
        Json.Fail("unknown object \"" + Json.String() +
                  "\" (known: pawn:N, controller:N, playerState:N, gameMode, gameState, worldSettings, camera)");
    }
    CheckPlayerIndex(Json, Name->Player);
    if (!Scenario.ClassOf(*Name))
    {
        Json.Fail("this game has no \"" + Json.String() + "\"");
    }
    return *Name;
}

// Counts the joins of the whole run, whatever their frame: an action at frame 1 may name a player
// who joins at frame 100, and loading does not object.
void FScenarioReader::CheckPlayerIndex(const FJsonCursor& Json, int32 Player) const
{
    if (Player >= Scenario.GetNumPlayers())
    {
        Json.Fail("player " + std::to_string(Player) + " is out of range: " +
                  std::to_string(Scenario.GetNumPlayers()) + " players join");
    }
}

// Makes the resolver that checks object names inside values while no game exists. It reports
// success with a null object once the name is known, its player joins and its class fits the
// property's; a property without a class takes any object the game has. The resolver refers to
// Expected and to the reader, so it must not outlive either.
FObjectResolver FScenarioReader::GameObjectResolver(const FProperty& Expected) const
{
    return [this, &Expected](const std::string& Text) -> FResolvedObject {
        const std::optional<FObjectName> Name = FObjectName::Parse(Text);
        if (!Name)
        {
            return {false, nullptr, "unknown object \"" + Text + "\""};
        }
        if (Name->Player >= Scenario.GetNumPlayers())
        {
            return {false, nullptr, "player " + std::to_string(Name->Player) + " is out of range"};
        }
        const UClass* Class = Scenario.ClassOf(*Name);
        if (!Class || (Expected.PropertyClass && !Class->IsChildOf(Expected.PropertyClass)))
        {
            return {false, nullptr, "\"" + Text + "\" is not a " +
                                        (Expected.PropertyClass ? Expected.PropertyClass->GetName().ToStd() : "object")};
        }
        return {true, nullptr, ""};
    };
}

void FScenarioReader::ReadAction(const FJsonCursor& Json)
{
    Json.ExpectObject({"frame", "at", "player", "key", "down", "value", "call", "set", "console", "timeDilation", "join"});
    FScenarioAction Action;
    Action.Frame = ReadWhen(Json, true, 1);
    Action.Where = Json;
    int32 NumKinds = 0;
    // Only keys that choose a kind are counted; "key", "down" and "value" are details of "player".
    // Exactly one must be there, so the order of the branches below does not matter.
    for (const char* Kind : {"player", "call", "set", "console", "timeDilation", "join"})
    {
        NumKinds += Json.Has(Kind) ? 1 : 0;
    }
    if (NumKinds != 1)
    {
        Json.Fail("an action does one of: player, call, set, console, timeDilation, join");
    }
    if (Json.Has("player"))
    {
        ReadKeyAction(Json, Action);
    }
    else if (const auto Call = Json.Find("call"))
    {
        ReadCall(*Call, Action);
    }
    else if (const auto Set = Json.Find("set"))
    {
        ReadSet(*Set, Action);
    }
    else if (const auto Console = Json.Find("console"))
    {
        ReadConsole(*Console, Action);
    }
    else if (const auto Dilation = Json.Find("timeDilation"))
    {
        Action.Kind = FScenarioAction::EKind::TimeDilation;
        const double Value = Dilation->Number();
        if (Value < 0.0 || Value > MaxTimeDilation)
        {
            Dilation->Fail("the time dilation must lie between 0 and " + std::to_string(int(MaxTimeDilation)));
        }
        Action.TimeDilation = static_cast<float>(Value);
    }
    else
    {
        const FJsonCursor Join = Json.Member("join");
        if (!Join.Bool())
        {
            Join.Fail("a join action is written \"join\": true");
        }
        Action.Kind = FScenarioAction::EKind::Join;
    }
    // The key list at the top is shared by all kinds, so stray details of a key action have to be
    // caught here.
    if (!Json.Has("player") && (Json.Has("key") || Json.Has("down") || Json.Has("value")))
    {
        Json.Fail("\"key\", \"down\" and \"value\" belong to a player's action");
    }
    Scenario.Actions.push_back(Action);
}

void FScenarioReader::ReadKeyAction(const FJsonCursor& Json, FScenarioAction& Action) const
{
    Action.Kind = FScenarioAction::EKind::Key;
    const FJsonCursor PlayerJson = Json.Member("player");
    // This range only keeps the number within int32; the players that join set the real limit, so
    // 64 passes here but fails the next check.
    Action.Player = static_cast<int32>(PlayerJson.Integer(0, MaxPlayers));
    CheckPlayerIndex(PlayerJson, Action.Player);
    const FJsonCursor KeyJson = Json.Member("key");
    Action.Key = EKeys::GetKeyByName(FName(KeyJson.Name().c_str()));
    if (!Action.Key.IsValid())
    {
        KeyJson.Fail("unknown key name \"" + KeyJson.String() + "\"");
    }
    const auto Down = Json.Find("down");
    const auto Value = Json.Find("value");
    if (Down.has_value() == Value.has_value())
    {
        Json.Fail("a key action gives either \"down\" or \"value\"");
    }
    // Exactly one of the two is present by now, so the message can point at the one given. An axis
    // with "down" and a plain key with "value" are both refused.
    if (Action.Key.IsAnalog() != Value.has_value())
    {
        (Down ? *Down : *Value).Fail(Action.Key.IsAnalog() ? "\"" + KeyJson.String() + "\" is an axis: give \"value\""
                                                           : "\"" + KeyJson.String() + "\" is a key: give \"down\"");
    }
    Action.bAxis = Value.has_value();
    if (Down)
    {
        Action.bDown = Down->Bool();
    }
    else
    {
        const double Axis = Value->Number();
        if (Axis < -1.0 || Axis > 1.0)
        {
            Value->Fail("an axis value lies between -1 and 1");
        }
        Action.AxisValue = static_cast<float>(Axis);
    }
}

void FScenarioReader::ReadCall(const FJsonCursor& Json, FScenarioAction& Action) const
{
    Json.ExpectObject({"object", "function", "args"});
    Action.Kind = FScenarioAction::EKind::Call;
    Action.Object = ReadObjectName(Json.Member("object"));
    const FJsonCursor FunctionJson = Json.Member("function");
    Action.Function = FName(FunctionJson.Name().c_str());
    const UClass* Class = Scenario.ClassOf(Action.Object);
    const UFunction* Function = Class->FindFunctionByName(Action.Function);
    if (!Function)
    {
        FunctionJson.Fail("\"" + Class->GetName().ToStd() + "\" has no function \"" + FunctionJson.String() + "\"");
    }
    // Covers each parameter, named in the arguments or not, because the call has to supply them
    // all. The return value is exempt: nothing passes it in.
    for (const FProperty* Param : Function->GetParams())
    {
        if (!FPropertyValue::IsPlainParameter(*Param) && !Param->HasAnyPropertyFlags(CPF_ReturnParm))
        {
            FunctionJson.Fail("\"" + FunctionJson.String() + "\" takes a parameter that a scenario cannot pass");
        }
    }
    if (const auto Args = Json.Find("args"))
    {
        for (const auto& [Name, Value] : Args->Members())
        {
            const FProperty* Param = Function->FindPropertyByName(FName(Name.c_str()));
            if (!Param || Param->HasAnyPropertyFlags(CPF_ReturnParm))
            {
                Value.Fail("\"" + FunctionJson.String() + "\" has no parameter \"" + Name + "\"");
            }
            // The target is null, as there is no parameter block yet: the call is made for its
            // checks of the value and of the objects it names.
            FPropertyValue::Write(*Param, Value, nullptr, GameObjectResolver(*Param));
        }
        Action.Args = *Args;
    }
}

void FScenarioReader::ReadSet(const FJsonCursor& Json, FScenarioAction& Action) const
{
    Json.ExpectObject({"object", "property", "value"});
    Action.Kind = FScenarioAction::EKind::Set;
    Action.Object = ReadObjectName(Json.Member("object"));
    const FJsonCursor PathJson = Json.Member("property");
    // The path is resolved against the class, which is known now, so a misspelt property fails at
    // loading and not at its frame.
    Action.Property = FPropertyPath::Parse(Scenario.ClassOf(Action.Object), PathJson.Name(), PathJson);
    const FJsonCursor Value = Json.Member("value");
    FPropertyValue::Write(Action.Property->GetLeaf(), Value, nullptr, GameObjectResolver(Action.Property->GetLeaf()));
    Action.Value = Value;
}

void FScenarioReader::ReadConsole(const FJsonCursor& Json, FScenarioAction& Action)
{
    Action.Kind = FScenarioAction::EKind::Console;
    Action.ConsoleLine = Json.Name();
    // The name runs up to the first space, or to the end of a line without one: "t.MaxFPS 60"
    // gives "t.MaxFPS". The widening below copies char by char, which suits plain ASCII names.
    const std::string Variable = Action.ConsoleLine.substr(0, Action.ConsoleLine.find(' '));
    if (!IConsoleManager::Get().FindConsoleVariable(std::wstring(Variable.begin(), Variable.end()).c_str()))
    {
        Json.Fail("no console variable named \"" + Variable + "\"");
    }
}

void FScenarioReader::ReadExpectation(const FJsonCursor& Json)
{
    Json.ExpectObject({"frame", "object", "property", "equals", "tolerance", "matchState", "event", "params", "log"});
    FExpectation Expectation;
    Expectation.Where = Json;
    // Frame 0 is allowed here, unlike for actions. The optional frame stays empty when the file
    // gives none, which means any frame.
    const int32 Frame = ReadWhen(Json, false, 0);
    if (Frame >= 0)
    {
        Expectation.Frame = Frame;
    }
    if (const auto State = Json.Find("matchState"))
    {
        Expectation.Kind = FExpectation::EKind::MatchState;
        Expectation.Text = State->Name();
    }
    else if (const auto Event = Json.Find("event"))
    {
        Expectation.Kind = FExpectation::EKind::Event;
        Expectation.Text = Event->Name();
        if (const auto Object = Json.Find("object"))
        {
            Expectation.Object = ReadObjectName(*Object);
        }
        if (const auto Params = Json.Find("params"))
        {
            // Only the shape is checked: the parameters' names and values are kept as written,
            // without a look at the event's signature.
            Params->ExpectAnyObject();
            Expectation.Params = *Params;
        }
    }
    else if (const auto Log = Json.Find("log"))
    {
        Expectation.Kind = FExpectation::EKind::Log;
        Expectation.Text = Log->Name();
    }
    else
    {
        ReadValueExpectation(Json, Expectation);
    }
    CheckKeysOfKind(Json, Expectation.Kind);
    if (!Expectation.Frame && Expectation.Kind != FExpectation::EKind::Event && Expectation.Kind != FExpectation::EKind::Log)
    {
        Json.Fail("missing key \"frame\": only events and log lines may be expected at any frame");
    }
    Scenario.Expectations.push_back(Expectation);
}

void FScenarioReader::ReadValueExpectation(const FJsonCursor& Json, FExpectation& Expectation) const
{
    const FJsonCursor ObjectJson = Json.Member("object");
    Expectation.Object = ReadObjectName(ObjectJson);
    const FJsonCursor PathJson = Json.Member("property");
    const std::string Path = PathJson.Name();
    const FJsonCursor Equals = Json.Member("equals");
    // The sampled names win over reflected properties: "velocity" of a pawn is compared with the
    // frame's sample, while "velocity" of a controller is looked up as a property.
    const bool bSampled = (Expectation.Object->Kind == FObjectName::EKind::Pawn && IsPawnField(Path)) ||
                          (Expectation.Object->Kind == FObjectName::EKind::Camera && Path == "location");
    if (bSampled)
    {
        Expectation.Kind = FExpectation::EKind::PawnState;
        Expectation.PawnField = Path;
        if (Path == "mode" ? !Equals.IsString() : !Equals.IsArray())
        {
            Equals.Fail(Path == "mode" ? "must be a movement mode's name" : "must be an array [X, Y, Z]");
        }
    }
    else
    {
        Expectation.Kind = FExpectation::EKind::Property;
        Expectation.Path = FPropertyPath::Parse(Scenario.ClassOf(*Expectation.Object), Path, PathJson);
        FPropertyValue::Write(Expectation.Path->GetLeaf(), Equals, nullptr, GameObjectResolver(Expectation.Path->GetLeaf()));
    }
    Expectation.Equals = Equals;
    if (const auto Tolerance = Json.Find("tolerance"))
    {
        // A single number is handled as a list of one, so both forms go through the same test. The
        // file's own form is stored; without the key the tolerance stays 0.0.
        const std::vector<FJsonCursor> Parts = Tolerance->IsArray() ? Tolerance->Elements() : std::vector<FJsonCursor>{*Tolerance};
        for (const FJsonCursor& Part : Parts)
        {
            if (Part.Number() < 0.0)
            {
                Part.Fail("a tolerance is at least 0");
            }
        }
        Expectation.Tolerance = Tolerance->Json();
    }
}

// Refuses keys that the chosen kind would ignore, so it runs once the kind is settled. Each row
// pairs a key with whether this kind may have it: "object" in a log expectation fails, while an
// event may name one.
void FScenarioReader::CheckKeysOfKind(const FJsonCursor& Json, FExpectation::EKind Kind)
{
    const bool bValue = Kind == FExpectation::EKind::Property || Kind == FExpectation::EKind::PawnState;
    const std::pair<const char*, bool> Keys[] = {
        {"property", bValue},
        {"equals", bValue},
        {"tolerance", bValue},
        {"object", bValue || Kind == FExpectation::EKind::Event},
        {"params", Kind == FExpectation::EKind::Event},
    };
    for (const auto& [Key, bAllowed] : Keys)
    {
        if (!bAllowed && Json.Has(Key))
        {
            Json.Member(Key).Fail(std::string("\"") + Key + "\" does not belong to this expectation");
        }
    }
}
