// Headers composed from a prepared run of indentation units, and each
// thread's line buffer and open lines.
#include "TraceLine.h"

#include <cstddef>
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

// The channels on which this thread has left a line open. Plain data, so
// that it needs no set-up and stays usable while the thread ends. A thread
// that leaves lines open on more channels than this at once gives a header
// again to one of them.
constexpr unsigned kMaxOpenLines = 32;
struct OpenLines {
  unsigned serials[kMaxOpenLines];
  unsigned count;
};

thread_local OpenLines tOpenLines;
thread_local char tLineBuffer[kLineBufferSize];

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

char* LineBuffer() { return tLineBuffer; }

bool ComposeLine(char const* name, int nameLength, int level, std::initializer_list<std::string_view> pieces) {
  char* const buffer = tLineBuffer;
  std::size_t length = PutName(buffer, name, nameLength);
  // Counted before anything is copied, and in a width that cannot overflow.
  std::size_t const room = kLineBufferSize - 1 - length;
  std::size_t const units = UnitsOf(level);
  if (units > room / 2) return false;
  std::size_t needed = 2 * units;
  for (std::string_view piece : pieces) needed += piece.size();
  if (needed > room) return false;
  PutUnits(buffer + length, units);
  length += 2 * units;
  for (std::string_view piece : pieces) {
    std::memcpy(buffer + length, piece.data(), piece.size());
    length += piece.size();
  }
  buffer[length] = '\0';
  return true;
}

char const* ComposeHeader(char const* name, int nameLength, int level, std::string& large) {
  if (ComposeLine(name, nameLength, level, {})) return tLineBuffer;
  std::size_t const units = UnitsOf(level);
  large.resize(kNameColumn + 1 + 2 * units);
  std::size_t const length = PutName(&large[0], name, nameLength);
  PutUnits(&large[length], units);
  large.resize(length + 2 * units);
  return large.c_str();
}

bool AtLineStart(unsigned serial) {
  OpenLines const& open = tOpenLines;
  for (unsigned i = 0; i < open.count; ++i) {
    if (open.serials[i] == serial) return false;
  }
  return true;
}

void SetAtLineStart(unsigned serial, bool atStart) {
  OpenLines& open = tOpenLines;
  unsigned found = 0;
  while (found < open.count && open.serials[found] != serial) ++found;
  bool const isOpen = found < open.count;
  if (atStart) {
    if (isOpen) open.serials[found] = open.serials[--open.count];
  } else if (!isOpen) {
    if (open.count == kMaxOpenLines) {
      open.serials[0] = serial;
    } else {
      open.serials[open.count++] = serial;
    }
  }
}

}  // namespace plmtesk
