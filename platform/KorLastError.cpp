// Portable: the last-error slot of each thread.
#include "KorError.h"

namespace {

// Holds one reference on the thread's last error; dropped when the thread
// ends, the main thread's at process exit.
class LastErrorSlot {
 public:
  LastErrorSlot() : _error(nullptr) {}
  ~LastErrorSlot() { Replace(nullptr); }
  LastErrorSlot(LastErrorSlot const&) = delete;
  LastErrorSlot& operator=(LastErrorSlot const&) = delete;

  KorError* Get() const { return _error; }
  void Replace(KorError* error) {
    if (error != nullptr) error->AddRef();
    KorError* previous = _error;
    _error = error;
    if (previous != nullptr) previous->Release();
  }

 private:
  KorError* _error;
};

thread_local LastErrorSlot gLastError;

}  // namespace

HRESULT KorError::KorSetLastError(KorBaseUnknown* reserved) {
  if (reserved != nullptr) return E_INVALIDARG;
  gLastError.Replace(this);
  return S_OK;
}

KorError* KorError::GetLastError() {
  KorError* error = gLastError.Get();
  if (error != nullptr) error->AddRef();
  return error;
}
