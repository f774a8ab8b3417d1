// The last error of the calling thread, held for the time of a test.
#ifndef PLMTESK_TESTS_LAST_ERROR_H_
#define PLMTESK_TESTS_LAST_ERROR_H_

#include "KorError.h"

// Holds the reference that GetLastError gives.
class LastError {
 public:
  LastError() : _error(KorError::GetLastError()) {}
  ~LastError() {
    if (_error != nullptr) _error->Release();
  }
  LastError(LastError const&) = delete;
  LastError& operator=(LastError const&) = delete;
  KorError* operator->() const { return _error; }
  KorError* get() const { return _error; }

 private:
  KorError* _error;
};

#endif  // PLMTESK_TESTS_LAST_ERROR_H_
