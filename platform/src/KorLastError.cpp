// Portable: the last-error slot of each thread.
#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "KorError.h"
#include "Modules.h"
#include "NoDestructor.h"

namespace {

// The calling thread's last error, with one reference held on it. Plain
// data, so that it stays usable while the thread ends: a static destructor
// or an exit function of the main thread runs after the thread's objects
// with destructors are gone.
struct LastErrorSlot {
  KorError* error;
  bool closed;  // the thread is ending: nothing is kept any more
};

thread_local LastErrorSlot gLastError = {nullptr, false};

// Drops the slot's reference when the thread ends (the main thread's at
// process exit) and closes the slot, so that no error published later is
// held for ever.
class LastErrorCloser {
 public:
  ~LastErrorCloser() {
    gLastError.closed = true;
    KorError* error = gLastError.error;
    gLastError.error = nullptr;
    if (error != nullptr) error->Release();
  }
};

thread_local LastErrorCloser gCloser;

// An error is released when its slot lets it go, perhaps at the end of the
// process: the code of its class must still be there, even when the module
// that published it has been unloaded meanwhile. So the module that defines
// the class is kept loaded from its first publication on.
void KeepClassLoaded(KorError const& error) {
  struct Pinned {
    std::mutex mutex;
    std::unordered_set<std::type_info const*> classes;
  };
  static kor_detail::NoDestructor<Pinned> pinned;
  std::type_info const& type = typeid(error);
  std::lock_guard<std::mutex> lock(pinned->mutex);
  if (pinned->classes.insert(&type).second) kor_detail::PinModuleOf(type.name());
}

}  // namespace

HRESULT KorError::KorSetLastError(KorBaseUnknown* reserved) {
  if (reserved != nullptr) return E_INVALIDARG;
  if (gLastError.closed) return E_FAIL;
  static_cast<void>(gCloser);  // its first use on a thread arms its destructor
  KeepClassLoaded(*this);
  AddRef();
  KorError* previous = gLastError.error;
  gLastError.error = this;
  if (previous != nullptr) previous->Release();
  return S_OK;
}

KorError* KorError::GetLastError() {
  KorError* error = gLastError.error;
  if (error != nullptr) error->AddRef();
  return error;
}
