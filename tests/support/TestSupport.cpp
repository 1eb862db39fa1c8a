// Shared helpers of the test executables.
#include "support/TestSupport.h"
