// Per-thread state that ends with its thread: each thread's unfinished lines,
// handed on, its last error, released, and its latest catalog error.
#ifndef KOR_THREAD_END_H_
#define KOR_THREAD_END_H_

namespace kor_detail {

// The kinds of such state; each thread has one pointer of each kind.
enum class ThreadStateKind { kPendingLines, kLastError, kCatalogError };
constexpr int kThreadStateKinds = 3;

// Hands on or releases the state a slot points to, and frees it.
using ThreadEndFunction = void (*)(void* state);

inline char threadEndedMark;
// What a slot holds once its thread's end has begun: from then on the thread
// keeps no state.
inline void* const kThreadEnded = &threadEndedMark;

// The calling thread's pointer of `kind`: null until SetThreadState, and
// kThreadEnded once the thread's end has begun.
void* ThreadState(ThreadStateKind kind);

// Makes `state` the calling thread's pointer of `kind`, and `end` the
// function that gets it when the thread ends. False, with nothing kept, once
// the thread's end has begun or where the system has no room for the slots.
//
// A thread ends when it returns or exits. The end functions of the thread
// that ends the process (by returning from main or by exit()) run:
// - POSIX: as that thread's thread_local objects are destroyed, when exit()
//   begins, before any exit function or static destructor;
// - Windows: for the thread that loaded KorSystem (the main thread, when the
//   program links the library), from the C runtime's exit list, at the place
//   of the first SetThreadState on that thread: after the exit functions and
//   static objects of the program registered later, before those registered
//   earlier. For any other thread that ends the process, and at the latest,
//   when KorSystem.dll is detached from the process.
[[nodiscard]] bool SetThreadState(ThreadStateKind kind, void* state, ThreadEndFunction end);

}  // namespace kor_detail

#endif  // KOR_THREAD_END_H_
