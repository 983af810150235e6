// Part of every test executable: the tools and the program that a test
// starts choose their language from the environment, and the tests expect
// German unless they choose. UMBRAX_LANG=de is set at start-up when the
// environment has no UMBRAX_LANG, whatever the tester's locale.
#include <cstdlib>

namespace {

const bool GERMAN_BY_DEFAULT = setenv("UMBRAX_LANG", "de", 0) == 0;

}  // namespace
