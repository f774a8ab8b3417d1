// The counter blocks that are open, so that the exit hook can detach them
// from the units it releases.
#ifndef PLMTESK_OPEN_BLOCKS_H_
#define PLMTESK_OPEN_BLOCKS_H_

class PLMTeskPCSUnit;

namespace plmtesk {

// An open block is known by the address of its unit pointer.
void RegisterOpenBlock(PLMTeskPCSUnit** unit);
void UnregisterOpenBlock(PLMTeskPCSUnit** unit);

// Sets the unit pointer of every open block to null; the blocks stay open.
void DetachOpenBlocks();

}  // namespace plmtesk

#endif  // PLMTESK_OPEN_BLOCKS_H_
