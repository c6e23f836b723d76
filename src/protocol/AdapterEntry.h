#pragma once

#include "camera/NetworkBlock.h"
#include "platform/NetworkAdapters.h"

namespace discovery {

// The settings of a PC adapter in the shape the protocol sends them along.
NetworkBlock adapterEntry(const platform::NetworkAdapter& adapter);

} // namespace discovery
