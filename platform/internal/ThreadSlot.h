// ThreadSlot: an object of each thread's, made at its first use on the
// thread and destroyed when the thread ends.
#ifndef KOR_THREAD_SLOT_H_
#define KOR_THREAD_SLOT_H_

#include <new>

#include "ThreadLocalAddress.h"

namespace kor_detail {

// The slot is plain thread_local data, so that it stays readable while the
// thread ends: the main thread's exit functions and static destructors run
// after its objects with destructors are gone. From the end of the thread on
// the slot holds nothing and makes nothing; the object is gone from the slot
// before its destructor runs. `Tag` tells apart slots of the same type.
//
//   struct Errors {};
//   std::string* latest = ThreadSlot<std::string, Errors>::Get();  // null once the thread ends
template <typename T, typename Tag = T>
class ThreadSlot {
 public:
  // The calling thread's object, made when it has none; null once the
  // thread is ending.
  static T* Get() {
    Slot& slot = *ThreadLocalAddress(tSlot);
    if (slot.ended) return nullptr;
    if (!slot.made) {
      static_cast<void>(&tCloser);  // its first use on a thread arms its destructor
      new (slot.storage) T();
      slot.made = true;
    }
    return ObjectOf(slot);
  }

  // The calling thread's object, null when it has none (yet, or any more).
  static T* Find() {
    Slot& slot = *ThreadLocalAddress(tSlot);
    return slot.made ? ObjectOf(slot) : nullptr;
  }

 private:
  struct Slot {
    alignas(T) unsigned char storage[sizeof(T)];
    bool made;
    bool ended;
  };

  class Closer {
   public:
    ~Closer() {
      Slot& slot = tSlot;
      slot.ended = true;
      if (!slot.made) return;
      slot.made = false;
      ObjectOf(slot)->~T();
    }
  };

  static T* ObjectOf(Slot& slot) { return std::launder(reinterpret_cast<T*>(slot.storage)); }

  static thread_local Slot tSlot;
  static thread_local Closer tCloser;
};

template <typename T, typename Tag>
thread_local typename ThreadSlot<T, Tag>::Slot ThreadSlot<T, Tag>::tSlot = {};

template <typename T, typename Tag>
thread_local typename ThreadSlot<T, Tag>::Closer ThreadSlot<T, Tag>::tCloser;

}  // namespace kor_detail

#endif  // KOR_THREAD_SLOT_H_
