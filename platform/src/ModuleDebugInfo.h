// The debug information that a module carries in its own file, the DWARF
// that MinGW-w64 writes, for the names of stack frames. Windows only.
#ifndef KOR_MODULE_DEBUG_INFO_H_
#define KOR_MODULE_DEBUG_INFO_H_

#include <cstdint>
#include <vector>

#include "StackFrames.h"

namespace kor_detail {

// Adds the lines that the debug information of the module whose base
// address is `module` gives for the code address `pc`: its inlined calls
// first, the outermost last. Adds nothing where there is none, or no reader
// for it in this build. The caller keeps calls from overlapping.
void AddDebugInfoLines(void const* module, std::uintptr_t pc, std::vector<FrameLine>& lines);

}  // namespace kor_detail

#endif  // KOR_MODULE_DEBUG_INFO_H_
