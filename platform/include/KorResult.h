// Result codes: 32-bit signed values in the manner of COM HRESULTs, the same
// width on every platform so that a failure is negative everywhere.
#ifndef KOR_RESULT_H_
#define KOR_RESULT_H_

#include <cstdint>

#if defined(_WIN32)
typedef long HRESULT;  // the Windows SDK's own definition, 32 bits there
#else
typedef std::int32_t HRESULT;
#endif

#ifndef S_OK
#define S_OK (static_cast<HRESULT>(0))
#endif
#ifndef E_FAIL
#define E_FAIL (static_cast<HRESULT>(0x80004005u))
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG (static_cast<HRESULT>(0x80070057u))
#endif
#ifndef E_UNEXPECTED
#define E_UNEXPECTED (static_cast<HRESULT>(0x8000FFFFu))
#endif
#ifndef E_OUTOFMEMORY
#define E_OUTOFMEMORY (static_cast<HRESULT>(0x8007000Eu))
#endif

#endif  // KOR_RESULT_H_
