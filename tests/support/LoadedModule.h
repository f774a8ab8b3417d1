// A shared library (a module) loaded by a test to look at what it exports.
#ifndef PLMTESK_TESTS_LOADED_MODULE_H_
#define PLMTESK_TESTS_LOADED_MODULE_H_

#include <string>

enum class ModuleLoading {
  kLoad,          // loads the module unless the process has it already
  kOnlyIfLoaded,  // fails unless the process has it already
};

// Holds a reference to the module at `path` from construction to
// destruction; a module loaded by the object alone is then unloaded.
class LoadedModule {
 public:
  explicit LoadedModule(std::string const& path, ModuleLoading loading = ModuleLoading::kLoad);
  ~LoadedModule();
  LoadedModule(LoadedModule const&) = delete;
  LoadedModule& operator=(LoadedModule const&) = delete;

  bool IsLoaded() const { return _module != nullptr; }
  std::string const& Problem() const { return _problem; }  // why it is not loaded
  // The address of the exported function or data `name`, or null.
  void* Symbol(char const* name) const;

 private:
  void* _module;
  std::string _problem;
};

#endif  // PLMTESK_TESTS_LOADED_MODULE_H_
