// ThreadLocalAddress: the address of a thread_local variable, found once.
#ifndef KOR_THREAD_LOCAL_ADDRESS_H_
#define KOR_THREAD_LOCAL_ADDRESS_H_

namespace kor_detail {

// In a shared library each reach of a thread_local variable is a call to
// the dynamic linker's resolver, and the compiler would rather make that
// call again after every call of the function than keep the address it
// got. Taken through this function, the address is a plain value that it
// keeps: one resolver call per function instead of one per use.
template <typename T>
inline T* ThreadLocalAddress(T& variable) {
  T* address = &variable;
#if defined(__GNUC__)
  asm("" : "+r"(address));
#endif
  return address;
}

}  // namespace kor_detail

#endif  // KOR_THREAD_LOCAL_ADDRESS_H_
