// Portable: the last-error slot of each thread.
#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "KorError.h"
#include "Modules.h"
#include "NoDestructor.h"
#include "ThreadSlot.h"

namespace {

// The calling thread's last error, with one reference held on it, dropped
// when the thread ends (the main thread's at process exit). From then on
// nothing is kept, so that no error published later is held for ever.
class LastError {
 public:
  LastError() = default;
  LastError(LastError const&) = delete;
  LastError& operator=(LastError const&) = delete;
  ~LastError() {
    if (_error != nullptr) _error->Release();
  }

  KorError* Get() const { return _error; }
  // Takes over one reference on `error`.
  void Replace(KorError* error) {
    KorError* const previous = _error;
    _error = error;
    if (previous != nullptr) previous->Release();
  }

 private:
  KorError* _error = nullptr;
};

using LastErrorSlot = kor_detail::ThreadSlot<LastError>;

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
  LastError* const slot = LastErrorSlot::Get();
  if (slot == nullptr) return E_FAIL;
  KeepClassLoaded(*this);
  AddRef();
  slot->Replace(this);
  return S_OK;
}

KorError* KorError::GetLastError() {
  LastError const* const slot = LastErrorSlot::Find();
  KorError* const error = slot != nullptr ? slot->Get() : nullptr;
  if (error != nullptr) error->AddRef();
  return error;
}
