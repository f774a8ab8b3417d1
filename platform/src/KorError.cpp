// Portable: the error object; no operating-system calls here.
#include "KorError.h"

#include "KorMetaClass.h"

// Carries an error's id, message key and catalog, source position, return code and an array of
// message parameters that it owns. A new error starts with E_FAIL and no parameters. The copy
// constructor, which Clone uses, gives each copy an array of its own, so that each destructor
// frees only what its object holds.
KorError::KorError(unsigned int id, char const* key, char const* catalog)
    : _nlsParameterCount(0),
      _nlsParameters(nullptr),
      _id(id),
      _msgId(key),
      _msgCatalog(catalog),
      _sourceLineNumber(0),
      _returnCode(E_FAIL) {}

KorError::KorError(KorError const& other)
    : KorBaseUnknown(other),
      _nlsParameterCount(0),
      _nlsParameters(nullptr),
      _id(other._id),
      _msgId(other._msgId),
      _msgCatalog(other._msgCatalog),
      _sourceFileName(other._sourceFileName),
      _sourceLineNumber(other._sourceLineNumber),
      _returnCode(other._returnCode) {
  // Without an array or with a count below 1, the copy keeps the null pointer and zero count set
  // above.
  if (other._nlsParameters == nullptr || other._nlsParameterCount < 1) return;
  _nlsParameters = new KorUnicodeString[static_cast<unsigned>(other._nlsParameterCount)];
  _nlsParameterCount = other._nlsParameterCount;
  for (int i = 0; i < _nlsParameterCount; ++i) _nlsParameters[i] = other._nlsParameters[i];
}

KorError::~KorError() { delete[] _nlsParameters; }

KorMetaClass* KorError::MetaObject() {
  // Made once, on the first call; evaluating the parent argument makes the metaclass of
  // KorBaseUnknown first.
  static KorMetaClass* const meta = fct_RetrieveMetaObject(
      "KorError", KorImplementationClass, KorBaseUnknown::MetaObject(), "KorNull", "KorSystem",
      sizeof(KorError));
  return meta;
}

KorMetaClass* KorError::GetMetaObject() const { return MetaObject(); }

unsigned int KorError::GetId() const { return _id; }

char const* KorError::GetMsgId() const { return _msgId; }

char const* KorError::GetMsgCatalog() const { return _msgCatalog; }

char const* KorError::GetSourceFileName() const { return _sourceFileName; }

void KorError::SetSourceFileName(char const* file) { _sourceFileName = KorString(file); }

int KorError::GetSourceLineNumber() const { return _sourceLineNumber; }

void KorError::SetSourceLineNumber(int line) { _sourceLineNumber = line; }

HRESULT KorError::GetReturnCode() const { return _returnCode; }

void KorError::SetReturnCode(HRESULT code) { _returnCode = code; }

// Without an array this gives 0 whatever the field holds, so that a loop up to the count never
// indexes a null pointer.
int KorError::GetNLSParameterCount() const { return _nlsParameters != nullptr ? _nlsParameterCount : 0; }

KorUnicodeString const* KorError::GetNLSParameters() const { return _nlsParameters; }

KorError* KorError::Clone() const { return new KorError(*this); }

void KorError::GetErrorTable(int& count, KorErrorTableEntry const*& table) const {
  // Both outputs are always set: this class has no table of its own to give.
  count = 0;
  table = nullptr;
}
