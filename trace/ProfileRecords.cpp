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

// The records that samples were filed to lately, found by the addresses of
// the two names, so that a step filed again and again costs no hashing of
// its texts. The texts are compared all the same: a caller's buffer may hold
// another name at the same address later. Large enough for the functions of
// a real program; read and written under the records' lock, like them.
struct CachedRecord {
  char const* trace;
  char const* function;
  PLMTeskTraceProfile* record;
  unsigned generation;
};
constexpr int kCacheBits = 12;
constexpr std::size_t kCachedRecords = std::size_t{1} << kCacheBits;

CachedRecord& CacheSlot(CachedRecord* cache, char const* trace, char const* function) {
  // Names lie a few bytes apart: a multiplication spreads every bit of the
  // addresses over the high bits, which pick the entry.
  std::uint64_t const mixed =
      (reinterpret_cast<std::uintptr_t>(trace) * 31 + reinterpret_cast<std::uintptr_t>(function)) *
      UINT64_C(0x9E3779B97F4A7C15);
  return cache[mixed >> (64 - kCacheBits)];
}

struct Profiles {
  std::mutex mutex;
  // Pointers to the records, positions 1 to _count; an entry is null where
  // a record could not be allocated. Null itself while profiling is off.
  KorRawCollPV* list = nullptr;
  ProfileIndex* index = nullptr;
  // Changes whenever records are discarded, so that the cache never
  // reaches a record of an earlier generation.
  unsigned generation = 1;
  CachedRecord cache[kCachedRecords] = {};
};

bool Names(PLMTeskTraceProfile const& record, char const* trace, char const* function) {
  return record._traceName == trace && record._functionName == function;
}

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
  CachedRecord& cached = CacheSlot(profiles.cache, trace, function);
  PLMTeskTraceProfile* record = nullptr;
  if (cached.generation == profiles.generation && cached.trace == trace && cached.function == function &&
      Names(*cached.record, trace, function)) {
    record = cached.record;
  } else {
    ProfileIndex::iterator const found = profiles.index->find(ProfileKey{trace, function});
    if (found == profiles.index->end()) {
      profiles.list->Append(NewRecord(*profiles.index, trace, function, milliseconds));
      return;
    }
    record = found->second;
    cached = CachedRecord{trace, function, record, profiles.generation};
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
  ++profiles.generation;
}

}  // namespace plmtesk
