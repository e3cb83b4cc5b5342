#include "InputCoreTypes.h"

#include <unordered_map>

#define ZV_DEFINE_KEY(Name) const FKey EKeys::Name(#Name);
ZV_EKEYS_DIGITAL(ZV_DEFINE_KEY)
ZV_EKEYS_ANALOG(ZV_DEFINE_KEY)
#undef ZV_DEFINE_KEY

const FKey EKeys::Invalid;

namespace
{
/** Whether each known key is an analog axis. Built from the names, not from the EKeys constants, so that it is
 *  ready for callers running before those constants are initialised. */
const std::unordered_map<FName, bool>& KnownKeys()
{
    static const std::unordered_map<FName, bool> Keys = [] {
        std::unordered_map<FName, bool> Made;
#define ZV_ADD_DIGITAL(Name) Made.emplace(FName(#Name), false);
#define ZV_ADD_ANALOG(Name) Made.emplace(FName(#Name), true);
        ZV_EKEYS_DIGITAL(ZV_ADD_DIGITAL)
        ZV_EKEYS_ANALOG(ZV_ADD_ANALOG)
#undef ZV_ADD_DIGITAL
#undef ZV_ADD_ANALOG
        return Made;
    }();
    return Keys;
}
} // namespace

bool EKeys::IsKnownKey(FName KeyName)
{
    return KnownKeys().count(KeyName) != 0;
}

bool EKeys::IsAnalogKey(FName KeyName)
{
    const auto Found = KnownKeys().find(KeyName);
    return Found != KnownKeys().end() && Found->second;
}

FKey EKeys::GetKeyByName(FName KeyName)
{
    return IsKnownKey(KeyName) ? FKey(KeyName) : Invalid;
}

bool FKey::IsValid() const
{
    return EKeys::IsKnownKey(KeyName);
}

bool FKey::IsAnalog() const
{
    return EKeys::IsAnalogKey(KeyName);
}
