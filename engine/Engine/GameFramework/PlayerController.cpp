/*
 * Takes a player through waiting, possession, respawn and leaving, and turns screen points into
 * world rays. A new controller spectates and waits; OnPossess gives it a pawn and calls
 * ClientRestart, which prepares the pawn's input and acknowledges it back through
 * ServerAcknowledgePossession. Entering the inactive state lets the pawn go and starts the respawn
 * timer, and ServerRestartPlayer asks the game mode for a new pawn. Whether Player is set decides
 * if the controller counts as local, which steers both the restart and the acknowledgement.
 */
#include "GameFramework/PlayerController.h"

#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"
#include "GameFramework/PlayerState.h"
#include "TimerManager.h"
#include "UObject/UObjectGlobals.h"

namespace
{
/** The horizontal field of view of a target without a camera component, degrees. */
constexpr float DEFAULT_FIELD_OF_VIEW = 90.f;
/** The respawn delay without a game state, seconds. */
constexpr float DefaultMinRespawnDelay = 1.f;
} // namespace

APlayerController::APlayerController(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void APlayerController::SetPlayer(ULocalPlayer* InPlayer)
{
    if (!InPlayer)
    {
        return;
    }
    Player = InPlayer;
    InPlayer->PlayerController = this;
    InitInputSystem();
}

void APlayerController::InitInputSystem()
{
    // An existing input object is kept, so setting a player again does not lose the keys it holds
    // as down.
    if (!PlayerInput)
    {
        PlayerInput = NewObject<UPlayerInput>(this, FInputSettings::GetDefaultPlayerInputClass());
    }
}

void APlayerController::TickPlayerInput(float DeltaSeconds)
{
    if (!PlayerInput)
    {
        return;
    }
    // The stack is rebuilt on each tick, so it holds no component of an earlier pawn. It is
    // processed even when empty, because that call also ends the input frame and clears the
    // pressed and released edges.
    InputStack.Reset();
    if (APawn* ControlledPawn = GetPawn(); ControlledPawn && IsValid(ControlledPawn->InputComponent))
    {
        InputStack.Add(ControlledPawn->InputComponent);
    }
    PlayerInput->ProcessInputStack(InputStack, DeltaSeconds, false);
}

// InPawn must not be null. Both old ties are cut first: this controller drops any other pawn it
// holds, and another controller holding InPawn lets go. Only then does PossessedBy run, so the
// earlier holder's unpossession cannot follow the new possession.
void APlayerController::OnPossess(APawn* InPawn)
{
    if (GetPawn() && GetPawn() != InPawn)
    {
        UnPossess();
    }
    if (AController* Previous = InPawn->GetController(); Previous && Previous != this)
    {
        Previous->UnPossess();
    }
    InPawn->PossessedBy(this);
    SetControlRotation(InPawn->GetActorRotation());
    SetPawn(InPawn);
    // Cleared until the owning client accepts the pawn; a controller that is not local gets it
    // back through ServerAcknowledgePossession.
    AcknowledgedPawn = nullptr;
    ChangeState(NAME_Playing);
    // A local controller's pawn restarts through the client restart; only a remote one restarts here.
    if (!IsLocalPlayerController())
    {
        InPawn->Restart();
    }
    ClientRestart(InPawn);
}

void APlayerController::ClientRestart_Implementation(APawn* NewPawn)
{
    ResetIgnoreInputFlags();
    AcknowledgedPawn = nullptr;
    SetPawn(NewPawn);
    // A null pawn still resets the ignore flags and clears both pawn pointers, but nothing is
    // restarted or acknowledged.
    if (!NewPawn)
    {
        return;
    }
    NewPawn->PawnClientRestart();
    AcknowledgePossession(NewPawn);
}

void APlayerController::OnUnPossess()
{
    if (APawn* OldPawn = GetPawn())
    {
        // The pawn is told while the controller still points at it; the pointer is cleared
        // afterwards.
        OldPawn->UnPossessed();
    }
    SetPawn(nullptr);
}

void APlayerController::AcknowledgePossession(APawn* P)
{
    if (!IsLocalController())
    {
        return;
    }
    AcknowledgedPawn = P;
    ServerAcknowledgePossession(P);
}

void APlayerController::ServerAcknowledgePossession_Implementation(APawn* P)
{
    AcknowledgedPawn = P;
}

void APlayerController::ClientRetryClientRestart_Implementation(APawn* NewPawn)
{
    if (!NewPawn)
    {
        return;
    }
    SetPawn(NewPawn);
    // A pawn already acknowledged is left alone, so a repeated retry does not restart it or reset
    // the ignore-input flags again.
    if (AcknowledgedPawn != NewPawn)
    {
        ClientRestart(NewPawn);
    }
}

void APlayerController::ServerRestartPlayer_Implementation()
{
    AGameModeBase* GameMode = GetWorld() ? GetWorld()->GetAuthGameMode() : nullptr;
    if (!GameMode)
    {
        return;
    }
    // Spectating alone is not enough: the player must also be waiting. A playing controller with a
    // pawn takes the other branch and only has its client retried, and one without a pawn gets
    // nothing.
    if (IsInState(NAME_Inactive) || (IsInState(NAME_Spectating) && bPlayerIsWaiting))
    {
        if (!GameMode->PlayerCanRestart(this))
        {
            return;
        }
        // The old pawn is given up only after the game mode has agreed, so a refusal leaves the
        // controller as it was.
        if (GetPawn())
        {
            UnPossess();
        }
        GameMode->RestartPlayer(this);
    }
    else if (APawn* CurrentPawn = GetPawn())
    {
        ClientRetryClientRestart(CurrentPawn);
    }
}

void APlayerController::GameHasEnded(AActor* EndGameFocus, bool bIsWinner)
{
    SetViewTarget(EndGameFocus);
    ClientGameEnded(EndGameFocus, bIsWinner);
}

void APlayerController::ClientGameEnded_Implementation(AActor* EndGameFocus, bool)
{
    SetViewTarget(EndGameFocus);
}

float APlayerController::GetMinRespawnDelay()
{
    const AGameStateBase* GameState = GetWorld() ? GetWorld()->GetGameState() : nullptr;
    return GameState ? GameState->GetPlayerRespawnDelay(this) : DefaultMinRespawnDelay;
}

bool APlayerController::CanRestartPlayer()
{
    // A local player has always loaded the level it plays in.
    return PlayerState && !PlayerState->IsOnlyASpectator();
}

void APlayerController::PawnLeavingGame()
{
    if (APawn* OldPawn = GetPawn())
    {
        OldPawn->Destroy();
        SetPawn(nullptr);
    }
}

void APlayerController::ChangeState(FName NewState)
{
    // Asking for the current state does nothing, so entry and exit steps do not run twice.
    // Otherwise the old state is tested before the base class switches and the new one after:
    // going from spectating to playing runs EndSpectatingState, which ends the wait, and no
    // BeginSpectatingState.
    if (NewState == GetStateName())
    {
        return;
    }
    if (IsInState(NAME_Spectating))
    {
        EndSpectatingState();
    }
    Super::ChangeState(NewState);
    if (IsInState(NAME_Spectating))
    {
        BeginSpectatingState();
    }
}

void APlayerController::PostInitializeComponents()
{
    Super::PostInitializeComponents();
    // Not through ChangeState: a new player waits, spectating, for the game to start it.
    bPlayerIsWaiting = true;
    // BeginSpectatingState does not run for this first state, so an override of it cannot count on
    // being called at start-up.
    StateName = NAME_Spectating;
}

void APlayerController::PostSeamlessTravel()
{
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(TimerHandle_UnFreeze);
    }
}

void APlayerController::Destroyed()
{
    // Not a component, so the actor's destruction would leave it behind with its outer gone.
    if (PlayerInput)
    {
        PlayerInput->MarkAsGarbage();
        PlayerInput = nullptr;
    }
    Super::Destroyed();
}

void APlayerController::BeginInactiveState()
{
    // A pawn that already names another controller is not unpossessed, since that would break the
    // new holder's possession; this controller just forgets it.
    if (APawn* OldPawn = GetPawn(); OldPawn && OldPawn->GetController() == this)
    {
        OldPawn->UnPossessed();
    }
    SetPawn(nullptr);
    if (UWorld* World = GetWorld())
    {
        // The delay is read once, here, so a later change of it does not alter a timer already
        // running.
        World->GetTimerManager().SetTimer(TimerHandle_UnFreeze, this, &APlayerController::UnFreeze,
                                          GetMinRespawnDelay());
    }
}

void APlayerController::EndSpectatingState()
{
    bPlayerIsWaiting = false;
}

AActor* APlayerController::GetViewTarget() const
{
    // The weak pointer reads null once its actor is destroyed, which brings the view back to the
    // pawn without any clearing.
    if (AActor* Target = ViewTarget.Get())
    {
        return Target;
    }
    return GetPawn();
}

void APlayerController::GetViewportSize(int32& SizeX, int32& SizeY) const
{
    const FIntPoint Size = Player ? Player->ViewportSize : FIntPoint(0, 0);
    SizeX = Size.X;
    SizeY = Size.Y;
}

bool APlayerController::DeprojectScreenPositionToWorld(float ScreenX, float ScreenY, FVector& WorldLocation,
                                                       FVector& WorldDirection) const
{
    FScreenDeprojection View;
    if (!GetScreenDeprojection(View))
    {
        WorldLocation = FVector::ZeroVector;
        WorldDirection = FVector::ZeroVector;
        return false;
    }
    View.Deproject(ScreenX, ScreenY, WorldLocation, WorldDirection);
    return true;
}

bool APlayerController::GetScreenDeprojection(FScreenDeprojection& View) const
{
    int32 SizeX = 0;
    int32 SizeY = 0;
    GetViewportSize(SizeX, SizeY);
    const AActor* Target = GetViewTarget();
    // Every failure returns before View is written, and the size check also keeps the aspect
    // ratio's division away from zero.
    if (SizeX <= 0 || SizeY <= 0 || !Target)
    {
        return false;
    }

    // The view: the target's camera when it has one, else the target itself with the default lens.
    FVector ViewLocation = Target->GetActorLocation();
    FQuat ViewRotation = Target->GetActorQuat();
    double FieldOfView = DEFAULT_FIELD_OF_VIEW;
    double AspectRatio = static_cast<double>(SizeX) / SizeY;
    if (const UCameraComponent* Camera = Target->FindComponentByClass<UCameraComponent>())
    {
        ViewLocation = Camera->GetComponentLocation();
        ViewRotation = Camera->GetComponentQuat();
        FieldOfView = Camera->FieldOfView;
        // A constrained camera keeps its own shape; a ratio that is not positive has no shape to keep.
        if (Camera->bConstrainAspectRatio && Camera->AspectRatio > 0.f)
        {
            AspectRatio = Camera->AspectRatio;
        }
    }
    View.Location = ViewLocation;
    View.Forward = ViewRotation.GetAxisX();
    View.Right = ViewRotation.GetAxisY();
    View.Up = ViewRotation.GetAxisZ();
    // The field of view is horizontal, and half of it gives the reach to either side at unit
    // distance: 90 degrees gives tan 45, which is 1.
    View.TanHalfFov = FMath::Tan(FMath::DegreesToRadians(FieldOfView) * 0.5);
    View.AspectRatio = AspectRatio;
    View.SizeX = SizeX;
    View.SizeY = SizeY;
    return true;
}

// Needs a view filled by GetScreenDeprojection, as the default sizes of zero would be divided by.
// With a 1920 x 1080 viewport, ratio 16:9 and 90 degrees, the point (1440, 270) gives 0.5 for both
// coordinates, so the ray is Forward + 0.5 Right + 0.28125 Up before normalising. The upward part
// is divided by the ratio because TanHalfFov is horizontal. Points outside the viewport are not
// clamped.
void APlayerController::FScreenDeprojection::Deproject(float ScreenX, float ScreenY, FVector& WorldLocation,
                                                       FVector& WorldDirection) const
{
    // Normalised device coordinates: x to the right, y up, each in [-1, 1] across the viewport.
    const double NdcX = 2.0 * ScreenX / SizeX - 1.0;
    const double NdcY = 1.0 - 2.0 * ScreenY / SizeY;
    const FVector Direction = Forward + Right * (NdcX * TanHalfFov) + Up * (NdcY * TanHalfFov / AspectRatio);
    WorldLocation = Location;
    WorldDirection = Direction.GetSafeNormal();
}
