// KorStrdup: a heap copy of a C string, released with free().
#ifndef KOR_STRDUP_H_
#define KOR_STRDUP_H_

#include <cstdlib>
#include <cstring>

// The copy of `text`, or null when `text` is null or memory runs out. Inline,
// so that the copy comes from the C runtime of the module that frees it.
inline char* KorStrdup(char const* text) {
  if (text == nullptr) return nullptr;
#if defined(_WIN32)
  return _strdup(text);
#else
  return strdup(text);
#endif
}

#endif  // KOR_STRDUP_H_
