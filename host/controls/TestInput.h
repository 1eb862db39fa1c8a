// The headless test input moved beside the headless backend; this name
// stays until the branches written against it have merged.
#pragma once

#include "zuvovez/host/platform/TestInput.h"
