// The smallest program built against the installed package.
#include "PLMTeskTrace.h"

int main() {
  PLMTeskTrace trace("Consumer", "Consumer", PLMTeskTrace::STDOUT, 0, KorTraModeBuffered);
  trace << "x" << endl;
  return 0;
}
