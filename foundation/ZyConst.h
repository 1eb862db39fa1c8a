// Shared constants of the library. The components keep the constants they
// use next to their own code, so this unit is deliberately empty; it exists
// so that applications can include it like the other foundation units.
#pragma once

namespace zuvovez {}  // namespace zuvovez
