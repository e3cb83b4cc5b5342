/*
 * Turns a stage's JSON file into an FStage, checking the sections as they are read so that a fault
 * is reported at its place in the file. Content files go into the shared library first, because
 * the classes named further down are looked up there. Positions and box sizes pass through the
 * small helpers before Load, which bound them before they are stored. Nothing is spawned here:
 * classes are resolved to UClass pointers, and property values stay as JSON beside the class they
 * belong to.
 */
#include "Stage/Stage.h"

#include "Content/ContentLibrary.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "ZVCameraActor.h"
#include "ZVWorldSettings.h"


namespace
{
/** World units: far beyond any stage, so that a corrupted file cannot make the collision scene meaningless. */
constexpr double MaxCoordinate = 1e7;

// The limit holds for each axis by itself, not for the vector's length: (1e7, 1e7, 0) passes,
// while (0, -10000001, 0) fails because the largest absolute component counts.
FVector RequireVector(const FJsonCursor& Json)
{
    const FVector Vector = Json.Vector();
    if (Vector.GetAbsMax() > MaxCoordinate)
    {
        Json.Fail("lies farther than " + std::to_string(static_cast<int64_t>(MaxCoordinate)) + " units");
    }
    return Vector;
}

// The range check comes first, then the sign of every axis. These are half sizes, so a zero as in
// (50, 0, 50) would give a box without volume and is refused.
FVector RequireExtent(const FJsonCursor& Json)
{
    const FVector Extent = RequireVector(Json);
    if (Extent.X <= 0.0 || Extent.Y <= 0.0 || Extent.Z <= 0.0)
    {
        Json.Fail("a box's extent must be positive along every axis");
    }
    return Extent;
}

// Leaves the check for unknown keys to the caller, since a platform's object holds further keys
// beside the box's own. A box without a roll keeps 0.
FStage::FBox ReadBox(const FJsonCursor& Json)
{
    FStage::FBox Box;
    Box.Center = RequireVector(Json.Member("center"));
    Box.Extent = RequireExtent(Json.Member("extent"));
    if (const auto Roll = Json.Find("roll"))
    {
        Box.Roll = Roll->Number();
    }
    return Box;
}
} // namespace

FStage FStage::Load(const std::string& Path, FContentLibrary& Library)
{
    const FJsonCursor Root = FJsonCursor::LoadFile(Path);
    Root.ExpectObject({"content", "boxes", "platforms", "playerStarts", "worldSettings", "actors", "gameMode"});
    FStage Stage;
    Stage.Path = Path;
    if (const auto Files = Root.Find("content"))
    {
        for (const FJsonCursor& File : Files->Elements())
        {
            Library.LoadFile(File.FilePath());
        }
    }
    if (const auto Boxes = Root.Find("boxes"))
    {
        for (const FJsonCursor& Json : Boxes->Elements())
        {
            Json.ExpectObject({"center", "extent", "roll"});
            Stage.Boxes.push_back(ReadBox(Json));
        }
    }
    if (const auto Platforms = Root.Find("platforms"))
    {
        for (const FJsonCursor& Json : Platforms->Elements())
        {
            Json.ExpectObject({"center", "extent", "roll", "path", "speed"});
            FPlatform Platform;
            Platform.Box = ReadBox(Json);
            for (const FJsonCursor& Offset : Json.Member("path").Elements())
            {
                Platform.Path.push_back(RequireVector(Offset));
            }
            if (const auto Speed = Json.Find("speed"))
            {
                Platform.Speed = static_cast<float>(Speed->Number());
                // Zero is accepted, and a platform without a speed keeps the default of 100.
                // Because the cast comes first, the value tested is the very float that is stored.
                if (Platform.Speed < 0.f || Platform.Speed > MaxCoordinate)
                {
                    Speed->Fail("a platform's speed must be at least 0 and below " +
                                std::to_string(static_cast<int64_t>(MaxCoordinate)));
                }
            }
            Stage.Platforms.push_back(Platform);
        }
    }
    if (const auto Starts = Root.Find("playerStarts"))
    {
        for (const FJsonCursor& Json : Starts->Elements())
        {
            Json.ExpectObject({"location", "yaw"});
            FPlayerStart Start;
            Start.Location = RequireVector(Json.Member("location"));
            if (const auto Yaw = Json.Find("yaw"))
            {
                Start.Yaw = Yaw->Number();
            }
            Stage.PlayerStarts.push_back(Start);
        }
    }
    // The game's levels use its own world settings unless a stage names another class.
    Stage.WorldSettingsClass = AZVWorldSettings::StaticClass();
    if (const auto Settings = Root.Find("worldSettings"))
    {
        Settings->ExpectObject({"class", "properties"});
        Stage.WorldSettingsClass = Library.RequireClass(Settings->Member("class"), AWorldSettings::StaticClass());
        if (const auto Properties = Settings->Find("properties"))
        {
            Properties->ExpectAnyObject();
            // No settings actor exists while the file is read, so the values go against the class
            // here and their JSON is kept in the stage.
            Library.WriteProperties(Stage.WorldSettingsClass, *Properties, nullptr);
            Stage.WorldSettingsProperties = *Properties;
        }
    }
    if (const auto Actors = Root.Find("actors"))
    {
        for (const FJsonCursor& Json : Actors->Elements())
        {
            Json.ExpectObject({"class", "location", "rotation", "properties"});
            FActor Actor;
            Actor.Class = Library.RequireClass(Json.Member("class"), AActor::StaticClass());
            // The engine cannot spawn an abstract class, so one is refused here, where the fault
            // can still point at the class name in the stage file.
            if (Actor.Class->HasAnyClassFlags(CLASS_Abstract))
            {
                Json.Member("class").Fail("\"" + Json.Member("class").String() + "\" is abstract");
            }
            if (const auto Location = Json.Find("location"))
            {
                Actor.Location = RequireVector(*Location);
            }
            if (const auto Rotation = Json.Find("rotation"))
            {
                Actor.Rotation = Rotation->Rotator();
            }
            if (const auto Properties = Json.Find("properties"))
            {
                Properties->ExpectAnyObject();
                Library.WriteProperties(Actor.Class, *Properties, nullptr);
                Actor.Properties = *Properties;
            }
            // The test for null keeps the first camera in file order. A class derived from
            // AZVCameraActor counts too, and it is that derived class which is remembered.
            if (!Stage.CameraClass && Actor.Class->IsChildOf(AZVCameraActor::StaticClass()))
            {
                Stage.CameraClass = Actor.Class;
            }
            Stage.Actors.push_back(Actor);
        }
    }
    // Without a gameMode entry the library is asked for BP_GameMode, which may come from the
    // stage's own content or from content loaded before the stage.
    const auto GameMode = Root.Find("gameMode");
    Stage.GameModeClass = GameMode ? Library.RequireClass(*GameMode, AGameModeBase::StaticClass())
                                   : Library.FindClass("BP_GameMode");
    if (!Stage.GameModeClass)
    {
        Root.Fail("no game mode: give \"gameMode\" or load content with BP_GameMode");
    }
    return Stage;
}
