// KorMetaClass: the process-wide description of a class of the foundation's
// error model, and the registry that hands out one per class name.
#ifndef KOR_META_CLASS_H_
#define KOR_META_CLASS_H_

#include "KorSystemExport.h"

// What a class is for the registry.
enum ENUMTypeOfClass : int {
  KorInterfaceClass = 0,       // an interface: objects are of a class derived from it
  KorImplementationClass = 1,  // a class whose objects exist as they are
};

class KorMetaClass;

// The registry's meta-object for `className`, created with the other
// arguments at the first request for that name; later requests for the same
// name return it unchanged, whatever they pass. The texts are copied. A null
// or empty class name gives null. Null texts are taken as empty.
KORSYSTEM_EXPORT KorMetaClass* fct_RetrieveMetaObject(char const* className, ENUMTypeOfClass typeOfClass,
                                                      KorMetaClass* base, char const* furtherClassName,
                                                      char const* frameworkName, long objectSize);

// Describes one class: its name, its kind, the meta-object of its base class
// (null for a root), a further class name that objects of the class may be
// seen as ("KorNull" for none), the framework the class belongs to and the
// size of one object. Meta-objects live until the process ends.
class KORSYSTEM_EXPORT KorMetaClass {
 public:
  KorMetaClass(KorMetaClass const&) = delete;
  KorMetaClass& operator=(KorMetaClass const&) = delete;

  char const* GetName() const { return _className; }
  ENUMTypeOfClass GetTypeOfClass() const { return _typeOfClass; }
  KorMetaClass* GetBaseMetaObject() const { return _base; }
  char const* GetFurtherClassName() const { return _furtherClassName; }
  char const* GetFrameworkName() const { return _frameworkName; }
  long GetObjectSize() const { return _objectSize; }

  // 1 when `name` is this class, its further class (unless "KorNull") or,
  // recursively, one of its base classes; 0 otherwise and for null.
  int IsAKindOf(char const* name) const;

 private:
  // The registry behind fct_RetrieveMetaObject, the only maker of
  // meta-objects, which keeps their texts for the life of the process: the
  // class holds no standard-library member that users of the DLL would see.
  friend class KorMetaClassRegistry;

  KorMetaClass(char const* className, ENUMTypeOfClass typeOfClass, KorMetaClass* base,
               char const* furtherClassName, char const* frameworkName, long objectSize);

  char const* _className;
  ENUMTypeOfClass _typeOfClass;
  KorMetaClass* _base;
  char const* _furtherClassName;
  char const* _frameworkName;
  long _objectSize;
};

#endif  // KOR_META_CLASS_H_
