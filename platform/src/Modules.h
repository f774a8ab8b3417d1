// The loaded modules (the program and its shared libraries) that addresses
// belong to.
#ifndef KOR_MODULES_H_
#define KOR_MODULES_H_

namespace kor_detail {

// The base address of the module that holds `address`, or null when no
// module does.
void const* ModuleBaseOf(void const* address);

// The base address of the program's own module.
void const* ProgramModuleBase();

// Keeps the module that holds `address` loaded until the process ends,
// whoever unloads it: for code that an object the process keeps still needs.
void PinModuleOf(void const* address);

}  // namespace kor_detail

#endif  // KOR_MODULES_H_
