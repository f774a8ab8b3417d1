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

#endif  // KORSYSTEM_EXPORT_H_
