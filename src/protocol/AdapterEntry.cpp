/*
 * Copies a PC adapter's settings into a NetworkBlock: DHCP or static becomes the address type, and
 * each address is assigned as UTF-8 text. When the block is written, a DHCP entry's addresses go
 * out blank.
 */
#include "protocol/AdapterEntry.h"

namespace discovery {

NetworkBlock adapterEntry(const platform::NetworkAdapter& adapter)
{
    NetworkBlock entry;
    entry.addressType =
        adapter.dhcp ? NetworkBlock::kAddressTypeDhcp : NetworkBlock::kAddressTypeStatic;
    entry.ipAddress.assign(adapter.ipAddress.toUtf8());
    entry.subnetMask.assign(adapter.subnetMask.toUtf8());
    entry.gateway.assign(adapter.gateway.toUtf8());
    entry.dns1.assign(adapter.dns1.toUtf8());
    entry.dns2.assign(adapter.dns2.toUtf8());
    return entry;
}

} // namespace discovery
