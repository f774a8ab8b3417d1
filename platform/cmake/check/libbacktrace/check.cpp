/*
 * Takes libbacktrace's header to compile and its library to link.
 */
#include <backtrace.h>

void* CheckState() { return backtrace_create_state(nullptr, 0, nullptr, nullptr); }
