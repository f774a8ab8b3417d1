// The companion library's process-wide objects, built when it loads.
#ifndef PLMTESK_AUTO_TRACE_OBJECTS_H_
#define PLMTESK_AUTO_TRACE_OBJECTS_H_

class PLMTeskTrace;

namespace plmtesk::autotrace {

class PrefixFilter;

// Whether the library has loaded. Until then the libraries it needs are
// still being initialised, and calls they make into instrumented code (a
// program's own operator new) get no bracket: a bracket would reach into
// them half-built.
bool Loaded();

// The channel "Auto" (second name "AutoTrace", show level 0) on standard
// output, on which every bracket opens; never destroyed, so that functions
// called while the process exits keep theirs.
PLMTeskTrace& AutoChannel();

// The filter of ZUX_AUTO_INCLUDE and ZUX_AUTO_EXCLUDE, read at load.
PrefixFilter const& Filter();

}  // namespace plmtesk::autotrace

#endif  // PLMTESK_AUTO_TRACE_OBJECTS_H_
