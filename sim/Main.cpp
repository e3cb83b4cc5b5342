// zelvorn-sim: the runner. "describe" prints, as JSON, what the engine knows of the game module; with no
// arguments it does the same until stages can be played.

#include "Describe/ModuleDescriber.h"
#include "Modules/ModuleManager.h"

#include <cstring>
#include <iostream>

namespace
{
constexpr const char* GameModuleName = "ZelvornGame";
constexpr const char* GamePackageName = "/Script/ZelvornGame";

int Describe()
{
    const FModuleDescriber Describer(GameModuleName, GamePackageName);
    std::cout << Describer.Describe().dump(2) << "\n";
    return 0;
}

void PrintUsage()
{
    std::cerr << "usage: zelvorn-sim [describe]\n";
}
} // namespace

int main(int ArgCount, char** Args)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    if (ArgCount == 1 || (ArgCount == 2 && std::strcmp(Args[1], "describe") == 0))
    {
        return Describe();
    }
    PrintUsage();
    return 2;
}
