// The info record: construction, copy, filling and reading.
#include "PLMTeskInfo.h"

// Fills, copies and reads back one info record: a result with its severity, a source position, and
// either a finished message or the catalog, key and parameters to compose one from. Both Init
// forms empty the record through Reset and then store the result through SetResult, which derives
// the severity. GetMessage keeps the text it composes in the same record, so the readers here may
// see a message that no Init stored.
KorListValPLMTeskInfo* PLMTeskInfo::_current_stack = nullptr;

namespace {

// Bits 31 and 30 of the result, from 0 to 3.
int SeverityOf(HRESULT result) { return static_cast<int>((result >> 30) & 3); }

// The empty text that Reset assigns, built at the first Reset.
KorUnicodeString const& SharedEmptyText() {
  static KorUnicodeString const empty;
  return empty;
}

}  // namespace

PLMTeskInfo::PLMTeskInfo() : _severity(0), _result(0), _line(0) {}

// Takes the severity as given, without deriving it from the result as SetResult does.
PLMTeskInfo::PLMTeskInfo(int severity, HRESULT result, int line, KorUnicodeString const& file,
                         KorUnicodeString const& message, KorUnicodeString const& catalog,
                         KorUnicodeString const& key, KorListValKorUnicodeString const& params)
    : _severity(severity),
      _result(result),
      _line(line),
      _file(file),
      _message(message),
      _catalog(catalog),
      _key(key),
      _params(params) {}

PLMTeskInfo::PLMTeskInfo(PLMTeskInfo const& other) : _severity(0), _result(0), _line(0) { *this = other; }

void PLMTeskInfo::operator=(PLMTeskInfo const& other) {
  _severity = other._severity;
  _result = other._result;
  _message = other._message;
  _catalog = other._catalog;
  _key = other._key;
  _params = other._params;
  _file = other._file;
  _line = other._line;
}

PLMTeskInfo::~PLMTeskInfo() { _params.RemoveAll(KorCollec::ReleaseMemory); }

void PLMTeskInfo::Reset() {
  KorUnicodeString const& empty = SharedEmptyText();
  _catalog = empty;
  _key = empty;
  _message = empty;
  _params.RemoveAll(KorCollec::ReleaseMemory);
  _severity = 0;
  _result = 0;
  _file = KorUnicodeString("");
  _line = 0;
}

void PLMTeskInfo::Init(char const* catalog, char const* key, HRESULT result, char const* file, int line) {
  // Must come first: GetMessage returns a message already kept, so an old one would hide the new
  // catalog and key.
  Reset();
  _catalog = KorUnicodeString(catalog);
  _key = KorUnicodeString(key);
  SetResult(result);
  _file = KorUnicodeString(file);
  _line = line;
}

// Leaves catalog and key empty, so SetLastError answers E_FAIL for such a record.
void PLMTeskInfo::Init(KorUnicodeString const& message, HRESULT result, char const* file, int line) {
  Reset();
  _message = message;
  SetResult(result);
  _file = KorUnicodeString(file);
  _line = line;
}

void PLMTeskInfo::SetResult(HRESULT result) {
  _result = result;
  // E_FAIL, 0x80004005, has bit 31 set and bit 30 clear, which gives 2.
  _severity = SeverityOf(result);
}

void PLMTeskInfo::SetSource(char const* file, int line) {
  _file = KorUnicodeString(file);
  _line = line;
}

int PLMTeskInfo::GetSeverity() { return _severity; }

HRESULT PLMTeskInfo::GetResult() { return _result; }

KorUnicodeString PLMTeskInfo::GetKey() { return _key; }

HRESULT PLMTeskInfo::GetSource(KorUnicodeString& file, int& line) {
  // Without a file name the caller's file and line stay untouched, even if a line number is
  // stored.
  if (_file.IsEmpty()) return E_FAIL;
  file = _file;
  line = _line;
  return S_OK;
}

void PLMTeskInfo::extract(int& severity, HRESULT& result, int& line, KorUnicodeString& file,
                          KorUnicodeString& message, KorUnicodeString& catalog, KorUnicodeString& key,
                          KorListValKorUnicodeString& params) {
  severity = _severity;
  result = _result;
  line = _line;
  file = _file;
  // The message as stored: empty if none was given and GetMessage has not yet composed one.
  message = _message;
  catalog = _catalog;
  key = _key;
  params = _params;
}
