// The two channels that the trace cases write on, one shown, one hidden,
// each on a file of its own in the scratch directory.
#ifndef PLMTESK_BENCH_CHANNELS_H_
#define PLMTESK_BENCH_CHANNELS_H_

#include <string>

#include "PLMTeskTrace.h"
#include "ScratchFiles.h"
#include "Workload.h"

namespace bench {

// KOR_TRACE decides at construction which of the two is shown; the suite's
// entry has checked that it shows the first one only.
struct Channels {
  Channels()
      : shownPath(ScratchPath("trace_shown.txt")),
        shown(kChannelName, kChannelName, shownPath.c_str(), 1, KorTraModeBuffered),
        hidden(kHiddenChannelName, kHiddenChannelName, ScratchPath("trace_hidden.txt").c_str(), 1,
               KorTraModeBuffered) {}

  std::string shownPath;
  PLMTeskTrace shown;
  PLMTeskTrace hidden;
};

// Built at the first case that writes on them, one pair for the suite.
inline Channels& TheChannels() {
  static Channels channels;
  return channels;
}

}  // namespace bench

#endif  // PLMTESK_BENCH_CHANNELS_H_
