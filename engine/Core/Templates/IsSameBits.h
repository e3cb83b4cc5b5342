#pragma once

#include <cstring>

/** Whether two values hold the same bytes. Kept results are checked this way: a signed zero or a last bit that
 *  compares equal by value may still give another result, and one comparison of bytes costs less than by field. */
template <typename T>
bool IsSameBits(const T& A, const T& B)
{
    return std::memcmp(&A, &B, sizeof(T)) == 0;
}
