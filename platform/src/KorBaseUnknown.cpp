// Portable: reference counting and the class allocator.
#include "KorBaseUnknown.h"

#include <new>

#include "KorMetaClass.h"

// Gives objects a reference count kept inside them, an allocator that yields null instead of
// throwing, and class queries at run time. The Release that brings the count to zero deletes the
// object, and KorBaseUnknown_var pairs AddRef with Release over its own copies and lifetime. IsA
// and IsAKindOf ask the metaclass that GetMetaObject gives.
void* KorBaseUnknown::operator new(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }

void KorBaseUnknown::operator delete(void* pointer) noexcept { ::operator delete(pointer); }

KorBaseUnknown::~KorBaseUnknown() = default;

unsigned long KorBaseUnknown::AddRef() { return _refCount.fetch_add(1, std::memory_order_relaxed) + 1; }

KorMetaClass* KorBaseUnknown::MetaObject() {
  static KorMetaClass* const meta = fct_RetrieveMetaObject(
      "KorBaseUnknown", KorInterfaceClass, nullptr, "KorNull", "KorSystem", sizeof(KorBaseUnknown));
  return meta;
}

KorMetaClass* KorBaseUnknown::GetMetaObject() const { return MetaObject(); }

char const* KorBaseUnknown::IsA() const { return GetMetaObject()->GetName(); }

int KorBaseUnknown::IsAKindOf(char const* name) const { return GetMetaObject()->IsAKindOf(name); }

unsigned long KorBaseUnknown::Release() {
  // The last release sees every write that other holders made before theirs.
  unsigned long const remaining = _refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  if (remaining == 0) delete this;
  return remaining;
}

KorBaseUnknown_var::KorBaseUnknown_var(KorBaseUnknown_var const& other) : _object(other._object) {
  if (_object != nullptr) _object->AddRef();
}

KorBaseUnknown_var& KorBaseUnknown_var::operator=(KorBaseUnknown_var const& other) {
  // The new object is counted before the old one is released: a holder assigned to itself, with a
  // count of 1, goes 1, 2, 1 and never touches zero.
  if (other._object != nullptr) other._object->AddRef();
  if (_object != nullptr) _object->Release();
  _object = other._object;
  return *this;
}

KorBaseUnknown_var::~KorBaseUnknown_var() {
  if (_object != nullptr) _object->Release();
}
