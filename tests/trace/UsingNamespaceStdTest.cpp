// A caller that writes `using namespace std;`: plain endl still names the
// library's endl, and flush the standard one, without ambiguity.
#include <ostream>
#include <string>

#include "LineMatch.h"
#include "PLMTeskTrace.h"
#include "TempFile.h"

using namespace std;

namespace {

TEST(UsingNamespaceStd, EndlAndFlushNeedNoQualification) {
  TempFile const output("using_std.trace");
  PLMTeskTrace trace("Shown", "Shown", output.Path().c_str(), 1, KorTraModeBuffered);
  trace << "one" << endl << "two" << flush;
  EXPECT_EQ(output.Read(), WithLineEnds("Shown            one\nShown            two"));
}

}  // namespace
