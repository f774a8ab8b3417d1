// The smallest instrumented program built against the installed package: no
// line of it names the library.
static int Twice(int value) { return 2 * value; }

int main() { return Twice(0); }
