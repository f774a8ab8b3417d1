// What the crash hand-off reaches without a lock: lists of the things it
// hands on, and the one hand-on of the process.
#ifndef KOR_CRASH_REACH_H_
#define KOR_CRASH_REACH_H_

#include <atomic>

namespace kor_detail {

// Runs `handOn` for the first crash of the process, on the crashing thread.
// A thread that crashes while another hands on waits until it is done, so
// that the process does not die of the second crash before the first is
// handed on; later crashes run nothing. Async-signal-safe.
void HandOnFirstCrash(void (*handOn)());

// Waits while a crash is handed on: what a hand-on may reach is freed only
// after it was taken out of its list and after this.
void AwaitCrashHandOn();

// Items that a crash hand-on visits, read without a lock: each change is one
// atomic store, so that a crash in the middle of one (on the thread making
// it or another) finds a whole list. Writers take turns on a flag of their
// own, so that the list is built at compile time and never destroyed: a
// crash reaches a list of static storage without building it, and a file
// closed by a late exit function still finds its list.
template <typename Item>
class CrashList {
 public:
  constexpr CrashList() = default;
  CrashList(CrashList const&) = delete;
  CrashList& operator=(CrashList const&) = delete;

  void Add(Item* item) {
    Node* const node = new Node(item);
    Writing const writing(_writing);
    node->next.store(_head.load(std::memory_order_relaxed), std::memory_order_relaxed);
    _head.store(node);
  }

  // Once it returns, no hand-on visits `item`: it may be freed.
  void Remove(Item* item) {
    Node* removed = nullptr;
    {
      Writing const writing(_writing);
      std::atomic<Node*>* link = &_head;
      while (Node* const node = link->load(std::memory_order_relaxed)) {
        if (node->item == item) {
          link->store(node->next.load(std::memory_order_relaxed));
          removed = node;
          break;
        }
        link = &node->next;
      }
    }
    if (removed == nullptr) return;
    AwaitCrashHandOn();
    delete removed;
  }

  // Calls `visit` with each item, newest first, while the items cannot go
  // away: in a crash hand-on, or where the caller holds them another way.
  // Async-signal-safe.
  template <typename Visitor>
  void Visit(Visitor const& visit) const {
    for (Node* node = _head.load(); node != nullptr; node = node->next.load()) visit(*node->item);
  }

 private:
  struct Node {
    explicit Node(Item* of) : item(of) {}
    Item* const item;
    std::atomic<Node*> next{nullptr};
  };

  // One writer at a time; a change takes a few instructions.
  class Writing {
   public:
    explicit Writing(std::atomic_flag& flag) : _flag(flag) {
      while (_flag.test_and_set(std::memory_order_acquire)) {
      }
    }
    ~Writing() { _flag.clear(std::memory_order_release); }
    Writing(Writing const&) = delete;
    Writing& operator=(Writing const&) = delete;

   private:
    std::atomic_flag& _flag;
  };

  std::atomic<Node*> _head{nullptr};
  std::atomic_flag _writing = ATOMIC_FLAG_INIT;
};

}  // namespace kor_detail

#endif  // KOR_CRASH_REACH_H_
