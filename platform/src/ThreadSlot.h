// ThreadSlot: an object of each thread's, made at its first use on the
// thread and destroyed when the thread ends.
#ifndef KOR_THREAD_SLOT_H_
#define KOR_THREAD_SLOT_H_

#include "ThreadEnd.h"

namespace kor_detail {

// The object lives on the heap, its pointer in the thread's state of `kKind`
// (ThreadEnd.h), so that it ends when the thread does on every system, and
// the main thread's when ThreadEnd.h says. From the end of the thread on the
// slot holds nothing and makes nothing; the object is gone from the slot
// before its destructor runs.
//
//   using Latest = ThreadSlot<std::string, ThreadStateKind::kCatalogError>;
//   std::string* latest = Latest::Get();  // null once the thread ends
template <typename T, ThreadStateKind kKind>
class ThreadSlot {
 public:
  // The calling thread's object, made when it has none; null once the
  // thread is ending.
  static T* Get() {
    void* const state = ThreadState(kKind);
    if (state == kThreadEnded) return nullptr;
    if (state != nullptr) return static_cast<T*>(state);
    T* const made = new T();
    if (!SetThreadState(kKind, made, &End)) {
      delete made;
      return nullptr;
    }
    return made;
  }

  // The calling thread's object, null when it has none (yet, or any more).
  static T* Find() {
    void* const state = ThreadState(kKind);
    return state != kThreadEnded ? static_cast<T*>(state) : nullptr;
  }

 private:
  static void End(void* state) { delete static_cast<T*>(state); }
};

}  // namespace kor_detail

#endif  // KOR_THREAD_SLOT_H_
