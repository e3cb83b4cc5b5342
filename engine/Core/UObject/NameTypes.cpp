/*
 * Text becomes an index into one table shared by the whole process: making a name folds its text
 * to lower case, looks it up and appends it when new, and ToString reads the spelling back by
 * index. Nothing here removes an entry, so an index once handed out stays valid.
 */
#include "UObject/NameTypes.h"

#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
struct FNameTable
{
    std::vector<std::string> Spellings{"None"};
    std::unordered_map<std::string, int32> IndexByFoldedText{{"none", 0}};

    static std::string Fold(const std::string& Text)
    {
        std::string Folded = Text;
        for (char& C : Folded)
        {
            // A plain char may be negative, which tolower does not accept.
            C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
        }
        return Folded;
    }

    int32 FindOrAdd(const std::string& Text)
    {
        if (Text.empty())
        {
            return 0;
        }
        // The size before the push is the new spelling's index: with only None present, "Health"
        // gets 1, and a later "HEALTH" finds 1.
        const auto [It, bAdded] = IndexByFoldedText.try_emplace(Fold(Text), static_cast<int32>(Spellings.size()));
        if (bAdded)
        {
            Spellings.push_back(Text);
        }
        return It->second;
    }
};

// Created on first use so that names made by static initialisers of any unit find it ready.
FNameTable& GetNameTable()
{
    static FNameTable Table;
    return Table;
}
} // namespace

FName::FName(const TCHAR* Text) : FName(FString(Text)) {}
FName::FName(const char* Text) : FName(FString(Text)) {}
FName::FName(const FString& Text) : Index(GetNameTable().FindOrAdd(Text.ToStd())) {}

FString FName::ToString() const
{
    return FString(GetNameTable().Spellings[static_cast<SIZE_T>(Index)]);
}

FName FName::Find(const FString& Text)
{
    const FNameTable& Table = GetNameTable();
    const auto It = Table.IndexByFoldedText.find(FNameTable::Fold(Text.ToStd()));
    return It == Table.IndexByFoldedText.end() ? FName() : FName(It->second);
}

int32 FName::GetNumNames()
{
    return static_cast<int32>(GetNameTable().Spellings.size());
}
