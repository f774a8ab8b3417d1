// The library's static objects, in the order in which they are built at load
// (and destroyed in reverse at unload), and the marker export.
//
// Every other process-wide variable of the library is constant-initialised,
// so this file alone decides the order of dynamic initialisation.
#include "ModuleObjects.h"

#include "PLMTeskBasTraceExport.h"

namespace plmtesk {

// First: its construction reads the trace settings of the whole process.
PLMTeskTrace gTeskInfoTrace("TeskInfo", "TeskInfo", PLMTeskTrace::STDOUT, 1024, KorTraModeBuffered);

// Second, so that it is destroyed first, while the channel still exists.
KorListValPLMTeskInfo gInfoStack;

}  // namespace plmtesk

// Marks the module as this library; never called by the library itself.
extern "C" PLMTESKBASTRACE_EXPORT int MORVEN_INTERNAL_PLMTeskBasTrace() { return 1; }
