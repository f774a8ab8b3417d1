// Portable: meta-objects and their registry; no operating-system calls here.
#include "KorMetaClass.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

// A std::string must not be built from a null pointer, so null texts are stored as empty ones.
char const* OrEmpty(char const* text) { return text != nullptr ? text : ""; }

// Never destroyed: objects and other modules' caches may ask for their
// meta-object while static objects are being destroyed at exit.
std::unordered_map<std::string, std::unique_ptr<KorMetaClass>>& Registry() {
  static auto* registry = new std::unordered_map<std::string, std::unique_ptr<KorMetaClass>>();
  return *registry;
}

}  // namespace

KorMetaClass::KorMetaClass(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                           char const* furtherClassName, char const* frameworkName, long objectSize)
    : _className(OrEmpty(className)),
      _typeOfClass(typeOfClass),
      _base(base),
      _furtherClassName(OrEmpty(furtherClassName)),
      _frameworkName(OrEmpty(frameworkName)),
      _objectSize(objectSize) {}

// Walks from this class up the chain of bases and compares the name with both names of each; null
// matches nothing.
int KorMetaClass::IsAKindOf(char const* name) const {
  if (name == nullptr) return 0;
  for (KorMetaClass const* meta = this; meta != nullptr; meta = meta->_base) {
    if (meta->_className == name) return 1;
    // An empty further name and "KorNull" both stand for none, so asking for either never matches
    // through this field.
    if (meta->_furtherClassName == name && !meta->_furtherClassName.empty() &&
        meta->_furtherClassName != "KorNull") {
      return 1;
    }
  }
  return 0;
}

// The first call for a name decides its meta-object: later calls get the same pointer and their
// other arguments are ignored. The registry keeps ownership, so callers must not delete the
// result.
KorMetaClass* fct_RetrieveMetaObject(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                                     char const* furtherClassName, char const* frameworkName, long objectSize) {
  if (className == nullptr || *className == '\0') return nullptr;
  std::unique_ptr<KorMetaClass>& slot = Registry()[className];
  if (slot == nullptr) {
    slot.reset(new KorMetaClass(className, typeOfClass, base, furtherClassName, frameworkName, objectSize));
  }
  return slot.get();
}
