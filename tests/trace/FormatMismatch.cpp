// Built twice: as it is, it compiles; with PLMTESK_FORMAT_MISMATCH, whose
// format does not fit its argument, it must not.
#include "PLMTeskFormat.h"

void WriteTotal(PLMTeskTrace& trace, char const* total) {
#if defined(PLMTESK_FORMAT_MISMATCH)
  trace.format(FMT_STRING("{:d}\n"), total);
#else
  trace.format(FMT_STRING("{}\n"), total);
#endif
}
