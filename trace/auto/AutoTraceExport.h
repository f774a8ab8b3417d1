// Export macro of the PLMTeskAutoTrace library, which exports its two hooks
// alone.
//
// Two states: PLMTESKAUTOTRACE_STATIC for a static build, exported
// otherwise. There is no importing state: no code declares the hooks, the
// compiler calls them.
#ifndef PLMTESK_AUTO_TRACE_EXPORT_H_
#define PLMTESK_AUTO_TRACE_EXPORT_H_

#if defined(PLMTESKAUTOTRACE_STATIC)
#define PLMTESKAUTOTRACE_EXPORT
#elif defined(_WIN32)
#define PLMTESKAUTOTRACE_EXPORT __declspec(dllexport)
#else
#define PLMTESKAUTOTRACE_EXPORT __attribute__((visibility("default")))
#endif

#endif  // PLMTESK_AUTO_TRACE_EXPORT_H_
