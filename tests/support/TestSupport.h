// Shared helpers of the test executables.
#pragma once
