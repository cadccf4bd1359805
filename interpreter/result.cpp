/*
 * Builds InterpResult values from printf-style formats in a buffer of MESSAGE_BUFFER_SIZE, where
 * vsnprintf cuts longer text.
 */
#include <cstdarg>
#include <cstdio>

#include "interpreter/messages.h"
#include "interpreter/types.h"

namespace Interpreter {

namespace {
InterpResult format_result(int code, const char* format, va_list args)
{
    char buffer[MESSAGE_BUFFER_SIZE];
    vsnprintf(buffer, sizeof buffer, format, args);
    return InterpResult(code, buffer);
}
} // namespace

InterpResult make_result(int code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Only the format is translated, not the arguments. make_internal below formats without
    // translating.
    InterpResult r = format_result(code, tr(format), args);
    va_end(args);
    return r;
}

InterpResult make_internal(int code, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    InterpResult r = format_result(code, format, args);
    va_end(args);
    return r;
}

} // namespace Interpreter
