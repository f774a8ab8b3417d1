// The companion library's objects, in the order in which they are built at
// load. The only other object built dynamically is the table of function
// rules, at the first call that the hooks see.
#include "AutoTraceObjects.h"

#include <atomic>

#include "KorEnv.h"
#include "NoDestructor.h"
#include "PLMTeskTrace.h"
#include "PrefixFilter.h"

namespace plmtesk::autotrace {

namespace {

kor_detail::NoDestructor<PLMTeskTrace> gAutoChannel("Auto", "AutoTrace", PLMTeskTrace::STDOUT, 0, KorTraModeBuffered);
kor_detail::NoDestructor<PrefixFilter> gFilter(KorGetEnv("ZUX_AUTO_INCLUDE"), KorGetEnv("ZUX_AUTO_EXCLUDE"));

std::atomic<bool> gLoaded{false};

// Last: the hooks start once everything above is built.
struct LoadedMark {
  LoadedMark() { gLoaded.store(true, std::memory_order_release); }
} gLoadedMark;

}  // namespace

bool Loaded() { return gLoaded.load(std::memory_order_acquire); }

PLMTeskTrace& AutoChannel() { return *gAutoChannel; }

PrefixFilter const& Filter() { return *gFilter; }

}  // namespace plmtesk::autotrace
