// What the programs of the exit suite share: their hooks say when they run.
#ifndef PLMTESK_TESTS_EXIT_HOOKS_H_
#define PLMTESK_TESTS_EXIT_HOOKS_H_

// Prints `text` as a line; gives `code`.
int SayAndReturn(char const* text, int code);

// Registers a hook that says `text`, from a source file of its own.
void RegisterHookOfAnotherFile(char const* text);

#endif  // PLMTESK_TESTS_EXIT_HOOKS_H_
