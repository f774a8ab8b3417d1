// KorRawCollPV: a growable list of untyped pointers, positions 1 to _count.
#ifndef KOR_RAW_COLL_PV_H_
#define KOR_RAW_COLL_PV_H_

#include <vector>

#include "KorCollec.h"
#include "KorSystemExport.h"

// The list stores pointers only; it never owns what they designate.
//
// A position outside 1 to _count is refused: operator[] then gives a
// stand-alone slot holding null (a write to it reaches no entry) and
// RemovePosition does nothing.
KOR_STANDARD_MEMBERS_BEGIN
class KORSYSTEM_EXPORT KorRawCollPV {
 public:
  // Orders two entries: negative or 0 when `a` may stand before `b`.
  typedef int (*CompareFunction)(void* a, void* b);

  explicit KorRawCollPV(int capacity = 0);
  KorRawCollPV(KorRawCollPV const& other);
  KorRawCollPV& operator=(KorRawCollPV const& other);
  virtual ~KorRawCollPV();

  // Appends `element` (null allowed) at position _count + 1.
  void Append(void* element);
  void* operator[](int position) const;
  void*& operator[](int position);
  // Removes the entry at `position`; later entries move down by one.
  void RemovePosition(int position);
  // Removes every entry; ReleaseMemory also frees the storage.
  void RemoveAll(KorCollec::MemoryHandling mode = KorCollec::KeepMemory);
  // Sorts so that compare(earlier, later) <= 0 wherever the comparison is
  // consistent. A stable merge sort: it stays within bounds and terminates
  // for any comparison function, consistent or not.
  void QuickSort(CompareFunction compare);

  // Number of entries. Read it; the list keeps it up to date.
  int _count;

 private:
  bool IsValidPosition(int position) const { return position >= 1 && position <= _count; }

  std::vector<void*> _elements;
  void* _outOfRange;
};
KOR_STANDARD_MEMBERS_END

#endif  // KOR_RAW_COLL_PV_H_
