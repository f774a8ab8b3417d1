// Portable: the value list of texts; no operating-system calls here.
#include "KorListValKorUnicodeString.h"

#include <cstddef>

// Counts positions from 1 and meets an invalid one without failing: access gives an empty text and
// removal does nothing.
KorUnicodeString& KorListValKorUnicodeString::operator[](int position) {
  if (IsValidPosition(position)) return _elements[static_cast<size_t>(position - 1)];
  // Emptied on each miss, since a caller may have written through the reference from an earlier
  // one.
  _outOfRange = KorUnicodeString();
  return _outOfRange;
}

KorUnicodeString const& KorListValKorUnicodeString::operator[](int position) const {
  static KorUnicodeString const empty;
  return IsValidPosition(position) ? _elements[static_cast<size_t>(position - 1)] : empty;
}

void KorListValKorUnicodeString::RemovePosition(int position) {
  if (!IsValidPosition(position)) return;
  _elements.erase(_elements.begin() + (position - 1));
}

void KorListValKorUnicodeString::RemoveAll(KorCollec::MemoryHandling mode) {
  _elements.clear();
  // Clearing alone need not give memory back.
  if (mode == KorCollec::ReleaseMemory) _elements.shrink_to_fit();
}
