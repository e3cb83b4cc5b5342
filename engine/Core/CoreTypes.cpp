/*
 * Prints a failed assertion to stderr and flushes it before aborting, since abort need not flush
 * streams.
 */
#include "CoreTypes.h"

void ReportFatalAssertion(const char* Expression, const char* File, int Line, const char* Message)
{
    std::fprintf(stderr, "Assertion failed: %s [%s:%d]%s%s\n", Expression, File, Line, Message ? " " : "",
                 Message ? Message : "");
    std::fflush(stderr);
    std::abort();
}
