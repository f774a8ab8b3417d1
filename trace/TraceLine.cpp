// Headers composed from a prepared run of indentation units, and each
// thread's line buffer and open lines.
#include "TraceLine.h"

#include <cstdint>
#include <cstring>

namespace plmtesk {

namespace {

constexpr int kNameColumn = 16;

// Units of ": " laid out once, so that a header of any depth is copied in a
// few large pieces.
constexpr std::size_t kRunUnits = 512;
struct UnitRun {
  char text[2 * kRunUnits];
  constexpr UnitRun() : text() {
    for (std::size_t i = 0; i < kRunUnits; ++i) {
      text[2 * i] = ':';
      text[2 * i + 1] = ' ';
    }
  }
};
constexpr UnitRun kUnitRun{};


std::size_t UnitsOf(int level) { return level >= 0 ? static_cast<std::size_t>(level) + 1 : 0; }

// Copies `size` bytes, those of the short texts that most pieces of a line
// are without a call: two copies of a fixed size that overlap in the middle.
inline void CopyBytes(char* out, char const* from, std::size_t size) {
  if (size > 16) {
    std::memcpy(out, from, size);
  } else if (size >= 8) {
    std::uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + size - 8, 8);
    std::memcpy(out, &head, 8);
    std::memcpy(out + size - 8, &tail, 8);
  } else if (size >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + size - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + size - 4, &tail, 4);
  } else {
    for (std::size_t i = 0; i < size; ++i) out[i] = from[i];
  }
}

// Writes the name column (or "<deleted>") at `out`; gives its length.
std::size_t PutName(char* out, char const* name, int nameLength) {
  if (name == nullptr) {
    std::memcpy(out, kDeletedName, sizeof kDeletedName - 1);
    return sizeof kDeletedName - 1;
  }
  static_assert(kNameColumn == 16, "the blanks are laid out for a column of 16");
  static constexpr char kBlanks[kNameColumn + 1] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::memcpy(out, kBlanks, sizeof kBlanks);
  int const shown = nameLength < 0 ? 0 : nameLength > kNameColumn ? kNameColumn : nameLength;
  CopyBytes(out, name, static_cast<std::size_t>(shown));
  return kNameColumn + 1;
}

void PutUnits(char* out, std::size_t units) {
  while (units > 0) {
    std::size_t const run = units < kRunUnits ? units : kRunUnits;
    CopyBytes(out, kUnitRun.text, 2 * run);
    out += 2 * run;
    units -= run;
  }
}

}  // namespace

thread_local ThreadLines tThreadLines;

void ThreadLines::ChangeOpenLines(unsigned serial, bool atStart) {
  unsigned found = 0;
  while (found < _openCount && _open[found] != serial) ++found;
  bool const isOpen = found < _openCount;
  if (atStart) {
    if (isOpen) _open[found] = _open[--_openCount];
  } else if (!isOpen) {
    if (_openCount == kMaxOpenLines) {
      _open[0] = serial;
    } else {
      _open[_openCount++] = serial;
    }
  }
}

std::size_t ThreadLines::Compose(char const* name, int nameLength, int level,
                                 std::initializer_list<std::string_view> pieces) {
  std::size_t length = PutName(_buffer, name, nameLength);
  // Counted before anything is copied, and in a width that cannot overflow.
  std::size_t const room = kLineBufferSize - 1 - length;
  std::size_t const units = UnitsOf(level);
  if (units > room / 2) return 0;
  std::size_t needed = 2 * units;
  for (std::string_view piece : pieces) needed += piece.size();
  if (needed > room) return 0;
  PutUnits(_buffer + length, units);
  length += 2 * units;
  for (std::string_view piece : pieces) {
    CopyBytes(_buffer + length, piece.data(), piece.size());  // an empty piece may have no data at all
    length += piece.size();
  }
  _buffer[length] = '\0';
  return length;
}

std::string_view ComposeLargeHeader(char const* name, int nameLength, int level, std::string& large) {
  std::size_t const units = UnitsOf(level);
  large.resize(kNameColumn + 1 + 2 * units);
  std::size_t const length = PutName(&large[0], name, nameLength);
  PutUnits(&large[length], units);
  large.resize(length + 2 * units);
  return large;
}

}  // namespace plmtesk
