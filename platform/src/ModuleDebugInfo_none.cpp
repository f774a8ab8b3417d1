// None: where no reader of the modules' own debug information is built in,
// frames are named by DbgHelp alone.
#include "ModuleDebugInfo.h"

namespace kor_detail {

void AddDebugInfoLines(void const* /*module*/, std::uintptr_t /*pc*/, std::vector<FrameLine>& /*lines*/) {}

}  // namespace kor_detail
