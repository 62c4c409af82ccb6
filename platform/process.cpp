#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void system_message_box(const char* caption, const char* text)
{
    std::fprintf(stderr, "[%s] %s\n", caption ? caption : "", text ? text : "");
}

void exit_process(int code)
{
    std::fflush(nullptr);
    std::exit(code);
}

}  // namespace platform
