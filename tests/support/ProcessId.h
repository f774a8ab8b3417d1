// The identifier of this process. Internal to the test support library.
#ifndef PLMTESK_TESTS_PROCESS_ID_H_
#define PLMTESK_TESTS_PROCESS_ID_H_

unsigned long ThisProcessId();

#endif  // PLMTESK_TESTS_PROCESS_ID_H_
