// KorListValKorUnicodeString: a value list of texts, positions 1 to Size().
#ifndef KOR_LIST_VAL_KOR_UNICODE_STRING_H_
#define KOR_LIST_VAL_KOR_UNICODE_STRING_H_

#include <vector>

#include "KorCollec.h"
#include "KorSystemExport.h"
#include "KorUnicodeString.h"

// The list keeps its own copies of the texts appended to it.
//
// A position outside 1 to Size() is refused: operator[] then gives a
// stand-alone empty text (a write to it reaches no element) and
// RemovePosition does nothing.
KOR_STANDARD_MEMBERS_BEGIN
class KORSYSTEM_EXPORT KorListValKorUnicodeString : public KorCollecRoot {
 public:
  KorListValKorUnicodeString() = default;
  KorListValKorUnicodeString(KorListValKorUnicodeString const&) = default;
  KorListValKorUnicodeString& operator=(KorListValKorUnicodeString const&) = default;
  ~KorListValKorUnicodeString() = default;

  void Append(KorUnicodeString const& text) { _elements.push_back(text); }
  int Size() const { return static_cast<int>(_elements.size()); }
  KorUnicodeString& operator[](int position);
  KorUnicodeString const& operator[](int position) const;
  void RemovePosition(int position);
  void RemoveAll(KorCollec::MemoryHandling mode = KorCollec::KeepMemory);

 private:
  bool IsValidPosition(int position) const { return position >= 1 && position <= Size(); }

  std::vector<KorUnicodeString> _elements;
  KorUnicodeString _outOfRange;
};
KOR_STANDARD_MEMBERS_END

#endif  // KOR_LIST_VAL_KOR_UNICODE_STRING_H_
