// The registry of open counter blocks, shared by every thread.
#include "OpenBlocks.h"

#include <iterator>
#include <mutex>
#include <vector>

#include "NoDestructor.h"

namespace plmtesk {

namespace {

struct OpenBlock {
  PLMTeskPCSUnit** unit;
  bool nests;
};

struct Registry {
  std::mutex mutex;
  std::vector<OpenBlock> blocks;
};

// Never destroyed: blocks in static objects may end after the library's own
// static objects are gone.
Registry& TheRegistry() {
  static kor_detail::NoDestructor<Registry> registry;
  return *registry;
}

}  // namespace

void RegisterOpenBlock(PLMTeskPCSUnit** unit, bool nests) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.blocks.push_back(OpenBlock{unit, nests});
}

bool UnregisterOpenBlock(PLMTeskPCSUnit** unit) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  std::vector<OpenBlock>& blocks = registry.blocks;
  // Blocks mostly end in the reverse order of their construction.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    if (it->unit == unit) {
      bool const nests = it->nests;
      blocks.erase(std::next(it).base());
      // Nothing held while no block is open: a library that is unloaded
      // then leaves nothing behind.
      if (blocks.empty()) std::vector<OpenBlock>().swap(blocks);
      return nests;
    }
  }
  return false;
}

void DetachOpenBlocks() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (OpenBlock const& block : registry.blocks) *block.unit = nullptr;
}

}  // namespace plmtesk
