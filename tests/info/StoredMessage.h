// Reads an info's message field as it stands, without composing it.
#ifndef PLMTESK_TESTS_STORED_MESSAGE_H_
#define PLMTESK_TESTS_STORED_MESSAGE_H_

#include <string>

#include "PLMTeskInfo.h"

inline std::string StoredMessage(PLMTeskInfo& info) {
  int severity, line;
  HRESULT result;
  KorUnicodeString file, message, catalog, key;
  KorListValKorUnicodeString params;
  info.extract(severity, result, line, file, message, catalog, key, params);
  return message.ConvertToChar();
}

#endif  // PLMTESK_TESTS_STORED_MESSAGE_H_
