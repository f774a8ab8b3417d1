// Headers composed from a prepared run of indentation units, and each
// thread's line buffer and open lines.
#include "TraceLine.h"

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

// Writes the name column (or "<deleted>") at `out`; gives its length.
std::size_t PutName(char* out, char const* name, int nameLength) {
  if (name == nullptr) {
    std::memcpy(out, kDeletedName, sizeof kDeletedName - 1);
    return sizeof kDeletedName - 1;
  }
  std::memset(out, ' ', kNameColumn + 1);
  std::memcpy(out, name, static_cast<std::size_t>(nameLength > kNameColumn ? kNameColumn : nameLength));
  return kNameColumn + 1;
}

void PutUnits(char* out, std::size_t units) {
  while (units > 0) {
    std::size_t const run = units < kRunUnits ? units : kRunUnits;
    std::memcpy(out, kUnitRun.text, 2 * run);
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
    if (piece.empty()) continue;  // may have no data at all
    std::memcpy(_buffer + length, piece.data(), piece.size());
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
