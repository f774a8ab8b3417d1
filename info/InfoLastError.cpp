// Publication of an info record as the thread's last error.
#include "PLMTeskInfo.h"
#include "PLMTeskKorError.h"

HRESULT PLMTeskInfo::SetLastError() {
  if (_key.IsEmpty()) return E_FAIL;
  if (_catalog.IsEmpty()) return E_FAIL;
  // The class allocator gives null instead of throwing; new then builds nothing.
  PLMTeskKorError* error = new PLMTeskKorError(0, _key.ConvertToChar(), _catalog.ConvertToChar());
  if (error == nullptr) return E_UNEXPECTED;
  error->SetNLSParameterList(_params);
  if (!_file.IsEmpty()) {
    error->SetSourceFileName(_file.ConvertToChar());
    error->SetSourceLineNumber(_line);
  }
  error->SetReturnCode(_result);
  error->KorSetLastError(nullptr);
  error->Release();
  return S_OK;
}
