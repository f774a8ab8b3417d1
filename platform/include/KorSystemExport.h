// Export macro of the KorSystem foundation library.
//
// Three states: KORSYSTEM_BUILDING while the shared library itself is
// compiled, nothing for a consumer of the shared library, KORSYSTEM_STATIC
// for a static build and its consumers.
#ifndef KORSYSTEM_EXPORT_H_
#define KORSYSTEM_EXPORT_H_

#if defined(KORSYSTEM_STATIC)
#define KORSYSTEM_EXPORT
#elif defined(_WIN32)
#if defined(KORSYSTEM_BUILDING)
#define KORSYSTEM_EXPORT __declspec(dllexport)
#else
#define KORSYSTEM_EXPORT __declspec(dllimport)
#endif
#else
#define KORSYSTEM_EXPORT __attribute__((visibility("default")))
#endif

// Around an exported class whose private members are of standard-library
// types (std::string, std::vector, std::atomic): MSVC warns (C4251) that a
// user of the DLL sees their layout through the headers. Only the class's own
// functions reach them, and the DLL and its users are built with one
// toolset, as a C++ interface of a DLL needs anyway; a pointer to the members
// instead would cost an allocation for each of these often-made objects.
#if defined(_MSC_VER)
#define KOR_STANDARD_MEMBERS_BEGIN __pragma(warning(push)) __pragma(warning(disable : 4251))
#define KOR_STANDARD_MEMBERS_END __pragma(warning(pop))
#else
#define KOR_STANDARD_MEMBERS_BEGIN
#define KOR_STANDARD_MEMBERS_END
#endif

#endif  // KORSYSTEM_EXPORT_H_
