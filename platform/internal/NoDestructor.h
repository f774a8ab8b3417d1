// NoDestructor: a process-wide object that is built on first use and never
// destroyed, for state that exit functions, static destructors of other
// modules or late threads may still reach after static objects are gone.
#ifndef KOR_NO_DESTRUCTOR_H_
#define KOR_NO_DESTRUCTOR_H_

#include <new>
#include <type_traits>
#include <utility>

namespace kor_detail {

// Holds a T in storage of its own; T's destructor never runs.
//
//   static NoDestructor<std::map<int, int>> table;
//   table->emplace(1, 2);
template <typename T>
class NoDestructor {
 public:
  template <typename... Arguments>
  explicit NoDestructor(Arguments&&... arguments) {
    new (&_storage) T(std::forward<Arguments>(arguments)...);
  }
  NoDestructor(NoDestructor const&) = delete;
  NoDestructor& operator=(NoDestructor const&) = delete;

  T* get() { return std::launder(reinterpret_cast<T*>(&_storage)); }
  T* operator->() { return get(); }
  T& operator*() { return *get(); }

 private:
  std::aligned_storage_t<sizeof(T), alignof(T)> _storage;
};

}  // namespace kor_detail

#endif  // KOR_NO_DESTRUCTOR_H_
