// Export macro of the PLMTeskBasTrace library.
//
// Three states: PLMTESKBASTRACE_BUILDING while the shared library itself is
// compiled, nothing for a consumer of the shared library,
// PLMTESKBASTRACE_STATIC for a static build and its consumers.
#ifndef PLMTESKBASTRACE_EXPORT_H_
#define PLMTESKBASTRACE_EXPORT_H_

#if defined(PLMTESKBASTRACE_STATIC)
#define PLMTESKBASTRACE_EXPORT
#elif defined(_WIN32)
#if defined(PLMTESKBASTRACE_BUILDING)
#define PLMTESKBASTRACE_EXPORT __declspec(dllexport)
#else
#define PLMTESKBASTRACE_EXPORT __declspec(dllimport)
#endif
#else
#define PLMTESKBASTRACE_EXPORT __attribute__((visibility("default")))
#endif

#endif  // PLMTESKBASTRACE_EXPORT_H_
