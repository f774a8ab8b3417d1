// The loaded modules (the program and its shared libraries) that addresses
// belong to.
#ifndef KOR_MODULES_H_
#define KOR_MODULES_H_

#include <cstddef>

namespace kor_detail {

// The base address of the module that holds `address`, or null when no
// module does.
void const* ModuleBaseOf(void const* address);

// The base address of the program's own module.
void const* ProgramModuleBase();

// Keeps the module that holds `address` loaded until the process ends,
// whoever unloads it: for code that an object the process keeps still needs.
void PinModuleOf(void const* address);

// Whether the `size` bytes at `address` lie in a read-only part of the
// program's own image, as its literal texts do: they stay what they are for
// the process's life, as the program is never unloaded. False where they
// lie elsewhere or the system cannot tell.
bool InProgramReadOnlyImage(void const* address, std::size_t size);

}  // namespace kor_detail

#endif  // KOR_MODULES_H_
