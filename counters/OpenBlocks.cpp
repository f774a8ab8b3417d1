// The registry of open counter blocks.
#include "OpenBlocks.h"

#include <iterator>
#include <vector>

#include "NoDestructor.h"

namespace plmtesk {

namespace {

// Never destroyed: blocks in static objects may end after the library's own
// static objects are gone.
std::vector<PLMTeskPCSUnit**>& OpenBlocks() {
  static kor_detail::NoDestructor<std::vector<PLMTeskPCSUnit**>> blocks;
  return *blocks;
}

}  // namespace

void RegisterOpenBlock(PLMTeskPCSUnit** unit) { OpenBlocks().push_back(unit); }

void UnregisterOpenBlock(PLMTeskPCSUnit** unit) {
  std::vector<PLMTeskPCSUnit**>& blocks = OpenBlocks();
  // Blocks mostly end in the reverse order of their construction.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    if (*it == unit) {
      blocks.erase(std::next(it).base());
      return;
    }
  }
}

void DetachOpenBlocks() {
  for (PLMTeskPCSUnit** unit : OpenBlocks()) *unit = nullptr;
}

}  // namespace plmtesk
