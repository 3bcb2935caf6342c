// The program's terminate handler: it ends the process at once. The runtime's default
// handler is replaced under its own name, so that the standard library's verbose handler
// and the name demangler it needs (about 50 KB) are never linked into the binary.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
