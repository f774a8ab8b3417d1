// The library's static objects, for the code of the library that uses them.
#ifndef PLMTESK_MODULE_OBJECTS_H_
#define PLMTESK_MODULE_OBJECTS_H_

#include <mutex>

#include "PLMTeskInfo.h"
#include "PLMTeskTrace.h"

namespace plmtesk {

// The process-wide info stack, the top at position Size(), with the lock
// that every stack operation takes.
struct InfoStack {
  std::mutex mutex;
  KorListValPLMTeskInfo records;
};

// The library's own channel "TeskInfo", on which the info stack writes.
PLMTeskTrace& TeskInfoTrace();
InfoStack& TheInfoStack();

// Ends the objects at unload as their destruction would, keeping them
// usable for what runs later.
class ModuleObjects {
 public:
  ~ModuleObjects();
};

}  // namespace plmtesk

#endif  // PLMTESK_MODULE_OBJECTS_H_
