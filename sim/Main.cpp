// zelvorn-sim: the runner. Plays the game's stages and scenarios headless; see FSimCommandLine for the commands.

#include "Cli/ContentPaths.h"
#include "Cli/SimCommandLine.h"
#include "Modules/ModuleManager.h"

#include <iostream>
#include <string>
#include <vector>

int main(int ArgCount, char** Args)
{
    FModuleManager::Get().InitializeStaticallyLinkedModules();
    const std::vector<std::string> Arguments(Args + 1, Args + ArgCount);
    FSimCommandLine CommandLine(FContentPaths::FindContentFolder(ArgCount > 0 ? Args[0] : ""), std::cout, std::cerr);
    return CommandLine.Run(Arguments);
}
