// The counter blocks that are open, so that the exit hook can detach them
// from the units it releases.
#ifndef PLMTESK_OPEN_BLOCKS_H_
#define PLMTESK_OPEN_BLOCKS_H_

class PLMTeskPCSUnit;

namespace plmtesk {

// An open block is known by the address of its unit pointer. `nests` tells
// whether the block entered the nesting, so that it alone leaves it: a copy
// of a block shares the unit but not the level.
void RegisterOpenBlock(PLMTeskPCSUnit** unit, bool nests);
// Gives whether the block had entered the nesting.
bool UnregisterOpenBlock(PLMTeskPCSUnit** unit);

// Sets the unit pointer of every open block to null; the blocks stay open.
// Called with UnitsLock() held exclusively.
void DetachOpenBlocks();

}  // namespace plmtesk

#endif  // PLMTESK_OPEN_BLOCKS_H_
