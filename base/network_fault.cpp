/*
 * Formats a network fault into one text, cut to 511 characters, and hands it to the debug text,
 * standard error and the installed notice hook, if there is one.
 */
#include "base/network_fault.h"

#include <cstdarg>
#include <cstdio>

#include "base/report.h"

namespace {

NETWORK_NOTICE notice_hook = nullptr;

}  // namespace

void set_network_notice(NETWORK_NOTICE notice) { notice_hook = notice; }
NETWORK_NOTICE get_network_notice() { return notice_hook; }

void report_network_fault(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    debug_text("NETWORK FAULT %s", text);
    std::fprintf(stderr, "[Network] %s\n", text);
    std::fflush(stderr);
    if (notice_hook) notice_hook(text);
}
