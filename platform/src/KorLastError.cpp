// Portable: the last-error slot of each thread.
#include "KorError.h"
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

}  // namespace

HRESULT KorError::KorSetLastError(KorBaseUnknown* reserved) {
  if (reserved != nullptr) return E_INVALIDARG;
  LastError* const slot = LastErrorSlot::Get();
  if (slot == nullptr) return E_FAIL;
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
