// Portable: the untyped pointer list; no operating-system calls here.
#include "KorRawCollPV.h"

#include <cstddef>
#include <utility>

// Keeps an ordered list of untyped pointers in a vector, addressed by positions that start at 1.
// Each change to the list's length also updates _count, which must stay equal to the vector's
// size. Removing or clearing drops the pointers alone, not what they point to.
KorRawCollPV::KorRawCollPV(int capacity) : _count(0), _outOfRange(nullptr) {
  // A negative capacity would turn into a huge size_t.
  if (capacity > 0) _elements.reserve(static_cast<size_t>(capacity));
}

KorRawCollPV::KorRawCollPV(KorRawCollPV const& other)
    : _count(other._count), _elements(other._elements), _outOfRange(nullptr) {}

KorRawCollPV& KorRawCollPV::operator=(KorRawCollPV const& other) {
  _elements = other._elements;
  _count = static_cast<int>(_elements.size());
  return *this;
}

KorRawCollPV::~KorRawCollPV() = default;

void KorRawCollPV::Append(void* element) {
  _elements.push_back(element);
  _count = static_cast<int>(_elements.size());
}

void* KorRawCollPV::operator[](int position) const {
  return IsValidPosition(position) ? _elements[static_cast<size_t>(position - 1)] : nullptr;
}

void*& KorRawCollPV::operator[](int position) {
  if (IsValidPosition(position)) return _elements[static_cast<size_t>(position - 1)];
  // Cleared on each call, so a value written through an earlier out-of-range reference is not read
  // back.
  _outOfRange = nullptr;
  return _outOfRange;
}

void KorRawCollPV::RemovePosition(int position) {
  if (!IsValidPosition(position)) return;
  _elements.erase(_elements.begin() + (position - 1));
  _count = static_cast<int>(_elements.size());
}

void KorRawCollPV::RemoveAll(KorCollec::MemoryHandling mode) {
  _elements.clear();
  if (mode == KorCollec::ReleaseMemory) _elements.shrink_to_fit();
  _count = 0;
}

void KorRawCollPV::QuickSort(CompareFunction compare) {
  size_t const size = _elements.size();
  if (compare == nullptr || size < 2) return;
  // Bottom-up merge sort: every index is bounded by the run limits, whatever
  // the comparison answers, and it always finishes in log2(n) passes.
  std::vector<void*> buffer(size);
  std::vector<void*>* from = &_elements;
  std::vector<void*>* to = &buffer;
  for (size_t width = 1; width < size; width *= 2) {
    for (size_t left = 0; left < size; left += 2 * width) {
      // Both limits are clamped to the size: with 5 elements and width 2, the run at left 4 gets
      // middle and right 5 and is merely copied.
      size_t const middle = left + width < size ? left + width : size;
      size_t const right = left + 2 * width < size ? left + 2 * width : size;
      size_t i = left, j = middle, k = left;
      // On a tie the left run's element goes first, so equal elements keep their order.
      while (i < middle && j < right) {
        (*to)[k++] = compare((*from)[i], (*from)[j]) <= 0 ? (*from)[i++] : (*from)[j++];
      }
      while (i < middle) (*to)[k++] = (*from)[i++];
      while (j < right) (*to)[k++] = (*from)[j++];
    }
    std::swap(from, to);
  }
  // After an odd number of passes the result lies in the buffer: 5 elements take widths 1, 2 and
  // 4, three passes, so the vectors are swapped.
  if (from != &_elements) _elements.swap(buffer);
}
