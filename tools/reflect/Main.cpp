// Placeholder until the generator lands: writes empty outputs so that the build graph stands.
#include <fstream>
#include <string>
#include <vector>
#include <filesystem>

int main(int argc, char** argv)
{
    std::string Module, Out;
    std::vector<std::string> Headers;
    for (int I = 1; I < argc; ++I)
    {
        std::string A = argv[I];
        if (A == "--module") Module = argv[++I];
        else if (A == "--package") ++I;
        else if (A == "--out") Out = argv[++I];
        else Headers.push_back(A);
    }
    std::filesystem::create_directories(Out);
    std::ofstream(Out + "/" + Module + ".init.gen.cpp") << "\n";
    for (const auto& H : Headers)
    {
        const std::string Base = std::filesystem::path(H).stem().string();
        std::ofstream(Out + "/" + Base + ".generated.h") << "#pragma once\n";
        std::ofstream(Out + "/" + Base + ".gen.cpp") << "\n";
    }
    return 0;
}
