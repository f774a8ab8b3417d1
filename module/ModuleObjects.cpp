// The library's static objects, in the order in which they are built at load,
// and the marker export.
//
// Every other process-wide variable of the library is constant-initialised
// or built at its first use, so this file alone decides the order of dynamic
// initialisation.
#include "ModuleObjects.h"

#include "NoDestructor.h"
#include "PLMTeskBasTraceExport.h"

namespace plmtesk {

namespace {

// Never destroyed: static destructors and exit functions of a program may
// still push an info after the library's own static objects are gone.
// First: its construction reads the trace settings of the whole process.
kor_detail::NoDestructor<PLMTeskTrace> gTeskInfoTrace("TeskInfo", "TeskInfo", PLMTeskTrace::STDOUT, 1024,
                                                      KorTraModeBuffered);
kor_detail::NoDestructor<InfoStack> gInfoStack;

// Last, so that it is destroyed first.
ModuleObjects gModuleObjects;

}  // namespace

PLMTeskTrace& TeskInfoTrace() { return *gTeskInfoTrace; }

InfoStack& TheInfoStack() { return *gInfoStack; }

// The records still on the stack are destroyed while the channel exists,
// then the channel is ended: later pushes find an empty stack and a channel
// whose headers say "<deleted>".
ModuleObjects::~ModuleObjects() {
  {
    std::lock_guard<std::mutex> lock(gInfoStack->mutex);
    gInfoStack->records.RemoveAll(KorCollec::ReleaseMemory);
  }
  gTeskInfoTrace->Retire();
}

}  // namespace plmtesk

// Marks the module as this library; never called by the library itself.
extern "C" PLMTESKBASTRACE_EXPORT int MORVEN_INTERNAL_PLMTeskBasTrace() { return 1; }
