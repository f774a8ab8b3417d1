// A thread of the library's own that does the system calls of writes, so
// that the threads producing many small pieces (timeline events) do not
// wait for the kernel.
#ifndef KOR_WRITER_THREAD_H_
#define KOR_WRITER_THREAD_H_

namespace kor_detail {

// Runs `pass` on the writer thread soon, starting the thread at the first
// call; wakes that come while a pass is due run it once. `pass` must stay
// the same function for the process. Gives false where the library keeps no
// thread (Windows: it would outlive an unloaded DLL) or where the system
// refused one: the caller then writes itself.
//
// The thread lives as long as the process, with every signal blocked but
// those of crashes, so that the program's signals reach its own threads. A
// child made by fork() has no writer thread: its wakes do nothing, and its
// writes wait for the caller or the end of the process.
bool WakeWriterThread(void (*pass)());

}  // namespace kor_detail

#endif  // KOR_WRITER_THREAD_H_
