// The value list of info records: heap copies behind a raw pointer list.
#include "PLMTeskInfo.h"

namespace {

// What a refused position gives: a record of the calling thread's own,
// emptied at each use.
PLMTeskInfo& OutOfRangeRecord() {
  thread_local PLMTeskInfo record;
  record = PLMTeskInfo();
  return record;
}

}  // namespace

KorListValPLMTeskInfo::KorListValPLMTeskInfo() : _elements(0) {}

KorListValPLMTeskInfo::KorListValPLMTeskInfo(int capacity) : _elements(capacity) {}

KorListValPLMTeskInfo::KorListValPLMTeskInfo(int capacity, int /*unused*/) : _elements(capacity) {}

KorListValPLMTeskInfo::KorListValPLMTeskInfo(KorListValPLMTeskInfo const& other)
    : KorCollecRoot(), _elements(other.Size()) {
  AppendCopiesOf(other);
}

KorListValPLMTeskInfo& KorListValPLMTeskInfo::operator=(KorListValPLMTeskInfo const& other) {
  if (&other == this) return *this;
  DestroyEntries();
  _elements.RemoveAll(KorCollec::KeepMemory);
  AppendCopiesOf(other);
  return *this;
}

KorListValPLMTeskInfo::~KorListValPLMTeskInfo() { DestroyEntries(); }

PLMTeskInfo& KorListValPLMTeskInfo::operator[](int position) {
  void* entry = _elements[position];
  return entry != nullptr ? *static_cast<PLMTeskInfo*>(entry) : OutOfRangeRecord();
}

PLMTeskInfo const& KorListValPLMTeskInfo::operator[](int position) const {
  static PLMTeskInfo const empty;
  void const* entry = static_cast<KorRawCollPV const&>(_elements)[position];
  return entry != nullptr ? *static_cast<PLMTeskInfo const*>(entry) : empty;
}

void KorListValPLMTeskInfo::Append(PLMTeskInfo const& info) { _elements.Append(new PLMTeskInfo(info)); }

void KorListValPLMTeskInfo::RemoveAll(KorCollec::MemoryHandling mode) {
  DestroyEntries();
  _elements.RemoveAll(mode);
}

void KorListValPLMTeskInfo::RemovePosition(int position) {
  // The raw list refuses a bad position with a null entry, so nothing is
  // destroyed and nothing removed.
  delete static_cast<PLMTeskInfo*>(static_cast<KorRawCollPV const&>(_elements)[position]);
  _elements.RemovePosition(position);
}

// Destroys the records from the last to the first; the entries stay.
void KorListValPLMTeskInfo::DestroyEntries() {
  for (int position = Size(); position >= 1; --position) {
    delete static_cast<PLMTeskInfo*>(static_cast<KorRawCollPV const&>(_elements)[position]);
  }
}

void KorListValPLMTeskInfo::AppendCopiesOf(KorListValPLMTeskInfo const& other) {
  for (int position = 1; position <= other.Size(); ++position) Append(other[position]);
}
