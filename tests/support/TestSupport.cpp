// Shared helpers of the test executables (see TestSupport.h; the helpers are
// inline so that every test program can link this file).
#include "support/TestSupport.h"
