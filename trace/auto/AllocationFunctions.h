// The replaceable allocation functions, which the libraries call too.
#ifndef PLMTESK_AUTO_ALLOCATION_FUNCTIONS_H_
#define PLMTESK_AUTO_ALLOCATION_FUNCTIONS_H_

namespace plmtesk::autotrace {

// Whether `function` is the process's global operator new or operator
// delete in one of their forms: the program's own where it replaces them.
// The libraries call them while they hold locks of their own, which a
// bracket opened inside would wait for.
bool IsAllocationFunction(void const* function);

}  // namespace plmtesk::autotrace

#endif  // PLMTESK_AUTO_ALLOCATION_FUNCTIONS_H_
