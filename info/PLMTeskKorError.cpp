// The library's error class: its meta-object, its error table and the
// message parameters taken from an info.
#include "PLMTeskKorError.h"

namespace plmtesk {

// The second row follows the first but is not counted.
KorErrorTableEntry const kKorErrorTable[2] = {
    {E_FAIL, "E_FAIL", "TBD", 1, 255, {nullptr, nullptr}},
    {0, nullptr, "TBD", 1, 255, {nullptr, nullptr}},
};

}  // namespace plmtesk

namespace {

// Filled at the first need, once whatever the threads, and never reset.
KorMetaClass* RetrieveMetaObject() {
  static KorMetaClass* const meta =
      fct_RetrieveMetaObject("PLMTeskKorError", KorImplementationClass, KorError::MetaObject(), "KorNull",
                             "PLMTeskBaseInterfaces", static_cast<long>(sizeof(PLMTeskKorError)));
  return meta;
}

}  // namespace

PLMTeskKorError::PLMTeskKorError(unsigned int id, char const* key, char const* catalog)
    : KorError(id, key, catalog) {}

PLMTeskKorError::PLMTeskKorError(PLMTeskKorError const& other) : KorError(other) {}

PLMTeskKorError::~PLMTeskKorError() = default;

void PLMTeskKorError::SetNLSParameterList(KorListValKorUnicodeString const& params) {
  int const count = params.Size();
  if (count == 0) return;
  delete[] _nlsParameters;
  _nlsParameterCount = count;
  _nlsParameters = new KorUnicodeString[static_cast<unsigned>(count)];
  for (int i = 1; i <= count; ++i) _nlsParameters[i - 1] = params[i];
}

KorMetaClass* PLMTeskKorError::GetMetaObject() const { return RetrieveMetaObject(); }

char const* PLMTeskKorError::IsA() const { return RetrieveMetaObject()->GetName(); }

int PLMTeskKorError::IsAKindOf(char const* name) const { return RetrieveMetaObject()->IsAKindOf(name); }

KorError* PLMTeskKorError::Clone() const { return new PLMTeskKorError(*this); }

void PLMTeskKorError::GetErrorTable(int& count, KorErrorTableEntry const*& table) const {
  count = 1;
  table = plmtesk::kKorErrorTable;
}
