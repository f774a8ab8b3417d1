// The text of a catalog file, held in memory: its messages, and the
// insertion of parameters into a message.
#ifndef KOR_CATALOG_TEXT_H_
#define KOR_CATALOG_TEXT_H_

#include <string>
#include <string_view>
#include <unordered_map>

#include "KorUnicodeString.h"

namespace kor_detail {

// The messages of one catalog file.
struct CatalogMessages {
  std::unordered_map<std::string, std::string> texts;  // by key
  int firstMalformedLine = 0;                          // 0: none
};

// Reads the whole `text` of a catalog file with the rules of KorMsgCatalog.h:
// one `Key = text` a line, the first line of a key winning; comments, blank
// lines and malformed lines are skipped.
CatalogMessages ParseCatalogText(std::string_view text);

// `text` with {1} to {count} replaced by the first `count` entries of
// `parameters` (which may be null when `count` is 0); anything else is
// copied as it stands, and inserted texts are not read again.
std::string InsertParameters(std::string const& text, KorUnicodeString const* parameters, int count);

}  // namespace kor_detail

#endif  // KOR_CATALOG_TEXT_H_
