// Portable: meta-objects and their registry; no operating-system calls here.
#include "KorMetaClass.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "NoDestructor.h"

namespace {

// Gives one shared meta-object per class name and answers whether a class is, or derives from, a
// named class. fct_RetrieveMetaObject filters out unusable names and passes the rest to the
// registry, which creates the object on first request under a lock. IsAKindOf then walks the base
// pointers linking these objects, taking no lock.
char const* OrEmpty(char const* text) { return text != nullptr ? text : ""; }

}  // namespace

// Holds one meta-object per class name for the whole process, and its texts.
class KorMetaClassRegistry {
 public:
  static KorMetaClass* Retrieve(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                                char const* furtherClassName, char const* frameworkName, long objectSize) {
    static kor_detail::NoDestructor<std::mutex> mutex;
    std::lock_guard<std::mutex> lock(*mutex);
    // The class name alone is the key: the first call fixes kind, base, further name, framework
    // and size, and later calls for that name get the same pointer, their other arguments ignored.
    std::unique_ptr<Entry>& slot = Entries()[className];
    if (slot == nullptr) {
      slot.reset(new Entry{className, OrEmpty(furtherClassName), OrEmpty(frameworkName), nullptr});
      // The meta-object is given pointers into the entry's own strings, so the caller's texts need
      // not outlive the call. The entry sits on the heap and stays put when the map rehashes.
      slot->meta.reset(new KorMetaClass(slot->className.c_str(), typeOfClass, base, slot->furtherClassName.c_str(),
                                        slot->frameworkName.c_str(), objectSize));
    }
    return slot->meta.get();
  }

 private:
  struct Entry {
    std::string const className;
    std::string const furtherClassName;
    std::string const frameworkName;
    std::unique_ptr<KorMetaClass> meta;
  };

  // Never destroyed: objects and other modules' caches may ask for their
  // meta-object while static objects are being destroyed at exit.
  static std::unordered_map<std::string, std::unique_ptr<Entry>>& Entries() {
    static kor_detail::NoDestructor<std::unordered_map<std::string, std::unique_ptr<Entry>>> entries;
    return *entries;
  }
};

KorMetaClass::KorMetaClass(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                           char const* furtherClassName, char const* frameworkName, long objectSize)
    : _className(className),
      _typeOfClass(typeOfClass),
      _base(base),
      _furtherClassName(furtherClassName),
      _frameworkName(frameworkName),
      _objectSize(objectSize) {}

int KorMetaClass::IsAKindOf(char const* name) const {
  if (name == nullptr) return 0;
  for (KorMetaClass const* meta = this; meta != nullptr; meta = meta->_base) {
    if (std::strcmp(meta->_className, name) == 0) return 1;
    // An empty further name or "KorNull" never counts as a match; otherwise asking for "KorNull"
    // would succeed for every class that carries it.
    if (std::strcmp(meta->_furtherClassName, name) == 0 && *meta->_furtherClassName != '\0' &&
        std::strcmp(meta->_furtherClassName, "KorNull") != 0) {
      return 1;
    }
  }
  return 0;
}

KorMetaClass* fct_RetrieveMetaObject(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
                                     char const* furtherClassName, char const* frameworkName, long objectSize) {
  // A null name must stop here, as the registry builds a std::string key from it.
  if (className == nullptr || *className == '\0') return nullptr;
  return KorMetaClassRegistry::Retrieve(className, typeOfClass, base, furtherClassName, frameworkName, objectSize);
}
