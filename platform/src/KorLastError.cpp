// Portable: the last-error slot of each thread.
#include <mutex>
#include <typeinfo>
#include <unordered_set>

#include "KorError.h"
#include "Modules.h"
#include "NoDestructor.h"
#include "ThreadEnd.h"

namespace {

using kor_detail::kThreadEnded;
using kor_detail::ThreadStateKind;

// The calling thread's last error holds one reference on it, dropped when
// the thread ends (see ThreadEnd.h for when the main thread's does); an
// error published later is refused, so that none is held for ever.
KorError* HeldError() {
  void* const held = kor_detail::ThreadState(ThreadStateKind::kLastError);
  return held != kThreadEnded ? static_cast<KorError*>(held) : nullptr;
}

void ReleaseError(void* error) { static_cast<KorError*>(error)->Release(); }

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
  void* const previous = kor_detail::ThreadState(ThreadStateKind::kLastError);
  if (previous == kThreadEnded) return E_FAIL;
  KeepClassLoaded(*this);
  AddRef();
  if (!kor_detail::SetThreadState(ThreadStateKind::kLastError, this, ReleaseError)) {
    Release();
    return E_FAIL;
  }
  if (previous != nullptr) ReleaseError(previous);
  return S_OK;
}

KorError* KorError::GetLastError() {
  KorError* error = HeldError();
  if (error != nullptr) error->AddRef();
  return error;
}
