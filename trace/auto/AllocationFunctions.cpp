// The addresses of the allocation functions as this library calls them: on
// ELF systems a program's replacement stands in for every library's, so
// these are the program's own where it has them.
#include "AllocationFunctions.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>

namespace plmtesk::autotrace {

namespace {

// Answers whether an address belongs to one of the global operator new or delete forms, by
// comparing it with a list of their addresses. AddressOf brings functions of different types to
// one pointer type, and its explicit template argument selects the overload meant. LookUp asks
// this for a function that its table does not hold yet, and a match there means that neither the
// function nor its callees are followed.
template <typename Function>
void const* AddressOf(Function* function) {
  // No implicit conversion or static_cast leads from a function pointer to an object pointer, so
  // this takes a reinterpret_cast.
  return reinterpret_cast<void const*>(function);
}

}  // namespace

bool IsAllocationFunction(void const* function) {
  using std::align_val_t;
  using std::nothrow_t;
  using std::size_t;
  // The overload set depends on the language mode: naming a sized or aligned form that the
  // compiler does not declare would not compile, hence the feature tests. Forms taking both a size
  // and an alignment need both features.
  void const* const functions[] = {
    AddressOf<void*(size_t)>(&::operator new),
    AddressOf<void*(size_t)>(&::operator new[]),
    AddressOf<void*(size_t, nothrow_t const&) noexcept>(&::operator new),
    AddressOf<void*(size_t, nothrow_t const&) noexcept>(&::operator new[]),
    AddressOf<void(void*) noexcept>(&::operator delete),
    AddressOf<void(void*) noexcept>(&::operator delete[]),
    AddressOf<void(void*, nothrow_t const&) noexcept>(&::operator delete),
    AddressOf<void(void*, nothrow_t const&) noexcept>(&::operator delete[]),
#if defined(__cpp_sized_deallocation)
    AddressOf<void(void*, size_t) noexcept>(&::operator delete),
    AddressOf<void(void*, size_t) noexcept>(&::operator delete[]),
#endif
#if defined(__cpp_aligned_new)
    AddressOf<void*(size_t, align_val_t)>(&::operator new),
    AddressOf<void*(size_t, align_val_t)>(&::operator new[]),
    AddressOf<void*(size_t, align_val_t, nothrow_t const&) noexcept>(&::operator new),
    AddressOf<void*(size_t, align_val_t, nothrow_t const&) noexcept>(&::operator new[]),
    AddressOf<void(void*, align_val_t) noexcept>(&::operator delete),
    AddressOf<void(void*, align_val_t) noexcept>(&::operator delete[]),
    AddressOf<void(void*, align_val_t, nothrow_t const&) noexcept>(&::operator delete),
    AddressOf<void(void*, align_val_t, nothrow_t const&) noexcept>(&::operator delete[]),
#endif
#if defined(__cpp_sized_deallocation) && defined(__cpp_aligned_new)
    AddressOf<void(void*, size_t, align_val_t) noexcept>(&::operator delete),
    AddressOf<void(void*, size_t, align_val_t) noexcept>(&::operator delete[]),
#endif
  };
  return std::find(std::begin(functions), std::end(functions), function) != std::end(functions);
}

}  // namespace plmtesk::autotrace
