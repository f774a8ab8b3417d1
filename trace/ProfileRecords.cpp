// The profiling records, with an index beside the list so that filing a
// sample costs the same however many pairs there are, and one lock so that
// samples of any thread are all counted.
#include "ProfileRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "KorRawCollPV.h"
#include "NoDestructor.h"
#include "ProfileSummary.h"
#include "Wrapping.h"

namespace plmtesk {

namespace {

// The two names' texts: records match by content, not by address.
struct ProfileKey {
  std::string_view traceName;
  std::string_view functionName;

  bool operator==(ProfileKey const& other) const {
    return traceName == other.traceName && functionName == other.functionName;
  }
};

struct ProfileKeyHash {
  std::size_t operator()(ProfileKey const& key) const {
    std::size_t const trace = std::hash<std::string_view>()(key.traceName);
    std::size_t const function = std::hash<std::string_view>()(key.functionName);
    return trace ^ (function + 0x9e3779b9u + (trace << 6) + (trace >> 2));
  }
};

// Views into the records' own texts, which live as long as the records.
typedef std::unordered_map<ProfileKey, PLMTeskTraceProfile*, ProfileKeyHash> ProfileIndex;

// The records by the addresses of their two names, so that a step filed
// again and again costs no hashing of its texts, however many pairs there
// are: an open-addressed table that doubles when half full. The texts are
// compared all the same: a caller's buffer may hold another name at the
// same address later, and the record of that text then takes the entry.
class RecordsByAddress {
 public:
  // The record filed under these addresses, null when none is or when its
  // names are no longer these texts.
  PLMTeskTraceProfile* Find(char const* trace, char const* function) const {
    if (_entries.empty()) return nullptr;
    for (std::size_t i = FirstSlot(trace, function);; i = (i + 1) & (_entries.size() - 1)) {
      Entry const& entry = _entries[i];
      if (entry.record == nullptr) return nullptr;
      if (entry.trace == trace && entry.function == function) {
        return Names(*entry.record, trace, function) ? entry.record : nullptr;
      }
    }
  }

  // Files `record` under these addresses; without memory for more, the
  // record is only found by its texts.
  void Keep(char const* trace, char const* function, PLMTeskTraceProfile* record) {
    if (2 * (_used + 1) > _entries.size() && !Grow()) return;
    Entry& entry = EntryFor(trace, function);
    if (entry.record == nullptr) ++_used;
    entry = Entry{trace, function, record};
  }

  // Frees the table too: the records go at the end of the process, or when
  // the library is unloaded, and nothing must stay behind them.
  void Clear() {
    std::vector<Entry>().swap(_entries);
    _used = 0;
  }

 private:
  struct Entry {
    char const* trace;
    char const* function;
    PLMTeskTraceProfile* record;  // null: a free entry
  };

  static bool Names(PLMTeskTraceProfile const& record, char const* trace, char const* function) {
    return record._traceName == trace && record._functionName == function;
  }

  // Names lie a few bytes apart: a multiplication spreads every bit of the
  // addresses over the high bits, which pick the entry.
  std::size_t FirstSlot(char const* trace, char const* function) const {
    std::uint64_t const mixed =
        (reinterpret_cast<std::uintptr_t>(trace) * 31 + reinterpret_cast<std::uintptr_t>(function)) *
        UINT64_C(0x9E3779B97F4A7C15);
    return static_cast<std::size_t>(mixed >> 32) & (_entries.size() - 1);
  }

  // The entry of these addresses, or the free one where they would go.
  Entry& EntryFor(char const* trace, char const* function) {
    std::size_t i = FirstSlot(trace, function);
    while (_entries[i].record != nullptr && (_entries[i].trace != trace || _entries[i].function != function)) {
      i = (i + 1) & (_entries.size() - 1);
    }
    return _entries[i];
  }

  bool Grow() {
    std::vector<Entry> kept;
    try {
      kept.assign(_entries.empty() ? 64 : 2 * _entries.size(), Entry{nullptr, nullptr, nullptr});
    } catch (std::bad_alloc const&) {
      return false;
    }
    kept.swap(_entries);
    for (Entry const& entry : kept) {
      if (entry.record != nullptr) EntryFor(entry.trace, entry.function) = entry;
    }
    return true;
  }

  std::vector<Entry> _entries;  // a power of two of them, or none
  std::size_t _used = 0;
};

struct Profiles {
  std::mutex mutex;
  // Pointers to the records, positions 1 to _count; an entry is null where
  // a record could not be allocated. Null itself while profiling is off.
  KorRawCollPV* list = nullptr;
  ProfileIndex* index = nullptr;
  RecordsByAddress byAddress;
};

// Exit functions of other modules may still close brackets after the
// static objects are gone.
Profiles& TheProfiles() {
  static kor_detail::NoDestructor<Profiles> profiles;
  return *profiles;
}

// A new record, indexed; null when memory runs out, so that the list gets
// an empty entry in its place.
PLMTeskTraceProfile* NewRecord(ProfileIndex& index, char const* trace, char const* function, double milliseconds) {
  PLMTeskTraceProfile* record = nullptr;
  try {
    record = new PLMTeskTraceProfile{trace, function, 1, milliseconds, 0.0};
    index.emplace(ProfileKey{record->_traceName, record->_functionName}, record);
    return record;
  } catch (std::bad_alloc const&) {
    delete record;
    return nullptr;
  }
}

}  // namespace

void CreateProfiles() {
  Profiles& profiles = TheProfiles();
  std::lock_guard<std::mutex> lock(profiles.mutex);
  profiles.list = new (std::nothrow) KorRawCollPV(0);
  profiles.index = new (std::nothrow) ProfileIndex();
  if (profiles.list != nullptr && profiles.index != nullptr) return;
  delete profiles.list;
  delete profiles.index;
  profiles.list = nullptr;
  profiles.index = nullptr;
}

void RecordProfile(char const* traceName, char const* functionName, double milliseconds) {
  Profiles& profiles = TheProfiles();
  std::lock_guard<std::mutex> lock(profiles.mutex);
  if (profiles.list == nullptr) return;
  char const* const trace = traceName != nullptr ? traceName : "<none>";
  // A null function name is not a text to compare or print: file it as "".
  char const* const function = functionName != nullptr ? functionName : "";
  PLMTeskTraceProfile* record = profiles.byAddress.Find(trace, function);
  if (record == nullptr) {
    ProfileIndex::iterator const found = profiles.index->find(ProfileKey{trace, function});
    if (found == profiles.index->end()) {
      record = NewRecord(*profiles.index, trace, function, milliseconds);
      profiles.list->Append(record);
      if (record != nullptr) profiles.byAddress.Keep(trace, function, record);
      return;
    }
    record = found->second;
    profiles.byAddress.Keep(trace, function, record);
  }
  record->_totalCpu += milliseconds;
  record->_calls = kor_detail::WrappingAdd(record->_calls, 1);
}

void WriteAndDiscardProfiles(int startClock) {
  Profiles& profiles = TheProfiles();
  std::lock_guard<std::mutex> lock(profiles.mutex);
  if (profiles.list == nullptr) return;
  WriteProfiling(*profiles.list, startClock);
  for (int position = 1; position <= profiles.list->_count; ++position) {
    delete static_cast<PLMTeskTraceProfile*>((*profiles.list)[position]);
  }
  profiles.list->RemoveAll(KorCollec::ReleaseMemory);
  delete profiles.list;
  profiles.list = nullptr;
  delete profiles.index;
  profiles.index = nullptr;
  profiles.byAddress.Clear();
}

}  // namespace plmtesk
