// The library's static objects, for the code of the library that uses them.
#ifndef PLMTESK_MODULE_OBJECTS_H_
#define PLMTESK_MODULE_OBJECTS_H_

#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"

namespace plmtesk {

// The library's own channel "TeskInfo", on which the info stack writes.
extern PLMTeskTrace gTeskInfoTrace;

// The process-wide info stack; the top is position Size().
extern KorListValPLMTeskInfo gInfoStack;

}  // namespace plmtesk

#endif  // PLMTESK_MODULE_OBJECTS_H_
