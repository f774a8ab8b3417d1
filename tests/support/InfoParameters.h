// The parameters of an info, read back through extract: for the suites that
// check what an info keeps. Header-only: the support library does not link
// PLMTeskBasTrace, the suites that include this do.
#ifndef PLMTESK_TEST_INFO_PARAMETERS_H_
#define PLMTESK_TEST_INFO_PARAMETERS_H_

#include <string>
#include <vector>

#include "PLMTeskInfo.h"

// Every byte of each parameter of `info`, in order.
inline std::vector<std::string> Parameters(PLMTeskInfo& info) {
  int severity, line;
  HRESULT result;
  KorUnicodeString file, message, catalog, key;
  KorListValKorUnicodeString params;
  info.extract(severity, result, line, file, message, catalog, key, params);
  std::vector<std::string> texts;
  for (int i = 1; i <= params.Size(); ++i) {
    texts.emplace_back(params[i].ConvertToChar(), static_cast<std::size_t>(params[i].GetLengthInByte()));
  }
  return texts;
}

#endif  // PLMTESK_TEST_INFO_PARAMETERS_H_
