// The export macro of the modules that tests load and call by name.
#ifndef PLMTESK_TESTS_TEST_MODULE_EXPORT_H_
#define PLMTESK_TESTS_TEST_MODULE_EXPORT_H_

// Before a function: exported under its own, undecorated name.
#if defined(_WIN32)
#define TEST_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

#endif  // PLMTESK_TESTS_TEST_MODULE_EXPORT_H_
