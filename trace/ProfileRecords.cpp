// The profiling records, with an index beside the list so that filing a
// sample costs the same however many pairs there are.
#include "ProfileRecords.h"

#include <cstddef>
#include <functional>
#include <new>
#include <string_view>
#include <unordered_map>

#include "TraceSettings.h"

namespace plmtesk {

KorRawCollPV* gProfileList = nullptr;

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
ProfileIndex* gProfileIndex = nullptr;

// Indexes a new record; false when the index cannot grow, so that the
// record counts as not allocated.
bool AddToIndex(PLMTeskTraceProfile* record) {
  try {
    gProfileIndex->emplace(ProfileKey{record->_traceName, record->_functionName}, record);
    return true;
  } catch (std::bad_alloc const&) {
    return false;
  }
}

// One more call; 32 bits wrap rather than overflow.
int OneMore(int calls) { return static_cast<int>(static_cast<unsigned>(calls) + 1u); }

}  // namespace

void CreateProfiles() {
  gProfileList = new (std::nothrow) KorRawCollPV(0);
  gProfileIndex = new (std::nothrow) ProfileIndex();
  if (gProfileList != nullptr && gProfileIndex != nullptr) return;
  delete gProfileList;
  delete gProfileIndex;
  gProfileList = nullptr;
  gProfileIndex = nullptr;
}

void RecordProfile(char const* traceName, char const* functionName, double milliseconds) {
  if (gProfileList == nullptr) return;
  char const* const trace = traceName != nullptr ? traceName : "<none>";
  // A null function name is not a text to compare or print: file it as "".
  char const* const function = functionName != nullptr ? functionName : "";
  ProfileIndex::iterator const found = gProfileIndex->find(ProfileKey{trace, function});
  if (found != gProfileIndex->end()) {
    found->second->_totalCpu += milliseconds;
    found->second->_calls = OneMore(found->second->_calls);
    return;
  }
  PLMTeskTraceProfile* record = new (std::nothrow) PLMTeskTraceProfile{trace, function, 1, milliseconds, 0.0};
  if (record != nullptr && !AddToIndex(record)) {
    delete record;
    record = nullptr;
  }
  gProfileList->Append(record);
}

void DiscardProfiles() {
  if (gProfileList == nullptr) return;
  for (int position = 1; position <= gProfileList->_count; ++position) {
    delete static_cast<PLMTeskTraceProfile*>((*gProfileList)[position]);
  }
  gProfileList->RemoveAll(KorCollec::ReleaseMemory);
  delete gProfileList;
  gProfileList = nullptr;
  delete gProfileIndex;
  gProfileIndex = nullptr;
}

}  // namespace plmtesk
