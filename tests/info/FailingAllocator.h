// Makes the non-throwing operator new, which the foundation's class
// allocator uses, give null while a FailingAllocations object lives.
#ifndef PLMTESK_TESTS_FAILING_ALLOCATOR_H_
#define PLMTESK_TESTS_FAILING_ALLOCATOR_H_

class FailingAllocations {
 public:
  FailingAllocations();
  ~FailingAllocations();
  FailingAllocations(FailingAllocations const&) = delete;
  FailingAllocations& operator=(FailingAllocations const&) = delete;
};

#endif  // PLMTESK_TESTS_FAILING_ALLOCATOR_H_
