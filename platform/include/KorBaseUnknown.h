// KorBaseUnknown: the reference-counted root of the foundation's objects.
#ifndef KOR_BASE_UNKNOWN_H_
#define KOR_BASE_UNKNOWN_H_

#include <atomic>
#include <cstddef>

#include "KorSystemExport.h"

class KorMetaClass;

// A new object holds one reference; Release drops one and deletes the object
// through its virtual destructor when none is left. References may be taken
// and dropped from any thread.
KOR_STANDARD_MEMBERS_BEGIN
class KORSYSTEM_EXPORT KorBaseUnknown {
 public:
  KorBaseUnknown() : _refCount(1) {}
  KorBaseUnknown(KorBaseUnknown const&) : KorBaseUnknown() {}
  KorBaseUnknown& operator=(KorBaseUnknown const&) { return *this; }

  // Allocation never throws: a failure gives null.
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* pointer) noexcept;

  unsigned long AddRef();
  unsigned long Release();

  // The class identity in the meta-class registry: each class that has one
  // overrides GetMetaObject; IsA and IsAKindOf answer from it.
  static KorMetaClass* MetaObject();
  virtual KorMetaClass* GetMetaObject() const;
  virtual char const* IsA() const;
  virtual int IsAKindOf(char const* name) const;

 protected:
  virtual ~KorBaseUnknown();

 private:
  std::atomic<unsigned long> _refCount;
};
KOR_STANDARD_MEMBERS_END

// Holds one reference to an object, released when the holder dies.
class KORSYSTEM_EXPORT KorBaseUnknown_var {
 public:
  KorBaseUnknown_var() : _object(nullptr) {}
  // Takes over the caller's reference.
  explicit KorBaseUnknown_var(KorBaseUnknown* object) : _object(object) {}
  KorBaseUnknown_var(KorBaseUnknown_var const& other);
  KorBaseUnknown_var& operator=(KorBaseUnknown_var const& other);
  ~KorBaseUnknown_var();

  KorBaseUnknown* operator->() const { return _object; }
  KorBaseUnknown* Get() const { return _object; }

 private:
  KorBaseUnknown* _object;
};

#endif  // KOR_BASE_UNKNOWN_H_
