// Each thread's brackets of instrumented functions: a step on the channel
// "Auto" for each function entered, closed when it is left.
#ifndef PLMTESK_AUTO_THREAD_BRACKETS_H_
#define PLMTESK_AUTO_THREAD_BRACKETS_H_

namespace plmtesk::autotrace {

// The brackets one thread keeps open at most; functions entered while that
// many are open get none, until the thread is back below.
constexpr unsigned kMaxOpenBrackets = 256;

// The calling thread enters `function`: it opens a bracket named after it
// unless the prefix filter leaves it out or kMaxOpenBrackets are open.
// Ignored while the thread is inside this library or inside an allocation
// function, and before the library has loaded.
void EnterFunction(void const* function) noexcept;

// The calling thread leaves the function it entered last: that function's
// bracket, if it has one, is closed.
void LeaveFunction() noexcept;

}  // namespace plmtesk::autotrace

#endif  // PLMTESK_AUTO_THREAD_BRACKETS_H_
