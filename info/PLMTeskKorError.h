// PLMTeskKorError: the library's own error class, under which infos are
// published as the last error. Not exported: only SetLastError creates its
// objects.
#ifndef PLMTESK_KOR_ERROR_H_
#define PLMTESK_KOR_ERROR_H_

#include "KorError.h"
#include "KorListValKorUnicodeString.h"
#include "KorMetaClass.h"

// Adds no data to KorError: it gives the errors their own class identity in
// the meta-class registry, under the framework "PLMTeskBaseInterfaces", and
// a one-row error table.
class PLMTeskKorError : public KorError {
 public:
  PLMTeskKorError(unsigned int id, char const* key, char const* catalog);
  PLMTeskKorError(PLMTeskKorError const& other);

  // Gives the error copies of the list's texts; an empty list leaves the
  // parameters the error has.
  void SetNLSParameterList(KorListValKorUnicodeString const& params);

  KorMetaClass* GetMetaObject() const override;
  char const* IsA() const override;
  int IsAKindOf(char const* name) const override;
  KorError* Clone() const override;
  void GetErrorTable(int& count, KorErrorTableEntry const*& table) const override;

 protected:
  ~PLMTeskKorError() override;
};

#endif  // PLMTESK_KOR_ERROR_H_
