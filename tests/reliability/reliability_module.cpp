// A module that a program loads and unloads, using the library meanwhile.
// Its texts are its own string literals, which go away with it.
#include "PLMTeskInfo.h"
#include "PLMTeskPCS.h"
#include "PLMTeskTrace.h"
#include "TestModuleExport.h"

// Publishes an info of its own as the last error.
TEST_MODULE_EXPORT void PublishLastError() {
  PLMTeskInfo info;
  info.Init("Module", "Unloaded", E_FAIL, __FILE__, __LINE__);
  info.SetLastError();
}

// Brackets a function on a channel, both named by literals of the module.
TEST_MODULE_EXPORT void BracketWithOwnNames() {
  PLMTeskTrace channel("ModuleChannel", "ModuleChannel", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  PLMTeskTraceStep step(&channel, "ModuleFunction");
}

// Pushes an info and gives the size of the stack.
TEST_MODULE_EXPORT int PushOne() {
  PLMTeskInfo info;
  info.Init(KorUnicodeString("late"), E_FAIL, __FILE__, __LINE__);
  info.Push();
  return PLMTeskInfo::Size();
}

// A little of everything that keeps state: a line, a bracket, an info
// pushed and popped, a counter block.
TEST_MODULE_EXPORT void UseEverything() {
  PLMTeskTrace channel("ModuleChannel", "ModuleChannel", PLMTeskTrace::STDOUT, 1, KorTraModeBuffered);
  {
    PLMTeskTraceStep step(&channel, "ModuleFunction");
    channel << "inside" << endl;
  }
  PLMTeskInfo info;
  info.Init("Module", "Used", E_FAIL, __FILE__, __LINE__);
  info.Push();
  PLMTeskInfo popped;
  PLMTeskInfo::Pop(popped);
  PLMTeskPCS block(1, "Module", "Block", 0);
}
