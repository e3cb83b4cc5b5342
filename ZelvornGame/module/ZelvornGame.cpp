#include "Modules/ModuleManager.h"

// The game names itself in the engine's name slot, then registers as the primary game module; the engine's
// default game-module implementation has no start-up or shut-down work.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, ZelvornGame, "ZelvornGame");
