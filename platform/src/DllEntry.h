// What the entry point of KorSystem.dll does, as the system tells it of its
// attachment, the end of each thread and its detachment. Windows only.
#ifndef KOR_DLL_ENTRY_H_
#define KOR_DLL_ENTRY_H_

namespace kor_detail {

// At attachment: makes the room for each thread's slots (ThreadEnd.h) and
// takes the attaching thread as the main thread.
void StartThreadStates();

// Ends the calling thread's slots, once: when it ends, and for the thread
// that ends the process, when it does.
void EndThisThreadsStates();

// At the detachment from an ending process: runs the exit functions that
// registered too late for the C runtime's exit list.
void RunLeftOverExitFunctions();

}  // namespace kor_detail

#endif  // KOR_DLL_ENTRY_H_
