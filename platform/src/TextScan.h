// Small helpers for reading the texts of settings and catalog files.
#ifndef KOR_TEXT_SCAN_H_
#define KOR_TEXT_SCAN_H_

namespace kor_detail {

// A blank as settings and catalog lines know it: a space or a tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace kor_detail

#endif  // KOR_TEXT_SCAN_H_
