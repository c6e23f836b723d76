#pragma once

#include "app/ResourceLibrary.h"

namespace testing_support {

// The skin library built beside the programs, bound once for all tests of the program;
// usesOwnModule() tells when it was not found.
const app::ResourceLibrary& skinLibrary();

} // namespace testing_support
