#include "TraceSettings.h"

#include "TraceState.h"

namespace plmtesk {

TraceSwitches gTraceSwitches = {0, 0, 0, 0};

void SetUpTraceSettings(KorExitFunction /*exitHook*/) {}

void WriteChannelLine(char const* /*name*/, int /*active*/) {}

void WriteCoverageLine(char const* /*name*/, int /*start*/) {}

void RecordProfile(char const* /*traceName*/, char const* /*functionName*/, double /*milliseconds*/) {}

void CleanUpTraceSettings() {}

}  // namespace plmtesk
