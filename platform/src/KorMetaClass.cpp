// Portable: meta-objects and their registry; no operating-system calls here.
#include "KorMetaClass.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "NoDestructor.h"

namespace {

char const* OrEmpty(char const* text) { return text != nullptr ? text : ""; }

}  // namespace

// Holds one meta-object per class name for the whole process.
class KorMetaClassRegistry {
 public:
  static KorMetaClass* Retrieve(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                                char const* furtherClassName, char const* frameworkName, long objectSize) {
    static kor_detail::NoDestructor<std::mutex> mutex;
    std::lock_guard<std::mutex> lock(*mutex);
    std::unique_ptr<KorMetaClass>& slot = Classes()[className];
    if (slot == nullptr) {
      slot.reset(new KorMetaClass(className, typeOfClass, base, furtherClassName, frameworkName, objectSize));
    }
    return slot.get();
  }

 private:
  // Never destroyed: objects and other modules' caches may ask for their
  // meta-object while static objects are being destroyed at exit.
  static std::unordered_map<std::string, std::unique_ptr<KorMetaClass>>& Classes() {
    static kor_detail::NoDestructor<std::unordered_map<std::string, std::unique_ptr<KorMetaClass>>> classes;
    return *classes;
  }
};

KorMetaClass::KorMetaClass(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                           char const* furtherClassName, char const* frameworkName, long objectSize)
    : _className(OrEmpty(className)),
      _typeOfClass(typeOfClass),
      _base(base),
      _furtherClassName(OrEmpty(furtherClassName)),
      _frameworkName(OrEmpty(frameworkName)),
      _objectSize(objectSize) {}

int KorMetaClass::IsAKindOf(char const* name) const {
  if (name == nullptr) return 0;
  for (KorMetaClass const* meta = this; meta != nullptr; meta = meta->_base) {
    if (meta->_className == name) return 1;
    if (meta->_furtherClassName == name && !meta->_furtherClassName.empty() &&
        meta->_furtherClassName != "KorNull") {
      return 1;
    }
  }
  return 0;
}

KorMetaClass* fct_RetrieveMetaObject(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                                     char const* furtherClassName, char const* frameworkName, long objectSize) {
  if (className == nullptr || *className == '\0') return nullptr;
  return KorMetaClassRegistry::Retrieve(className, typeOfClass, base, furtherClassName, frameworkName, objectSize);
}
