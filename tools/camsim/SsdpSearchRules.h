#pragma once

#include <QString>

namespace camsim {

// Which M-SEARCH requests the UPnP device answers: the rules of GSSDP's resource group, kept
// here so that the device can log (and fault) exactly the searches GSSDP would answer.
namespace ssdp {

// Empty when GSSDP acts on a search with these headers (empty when absent): an ST, MAN
// exactly "ssdp:discover" in quotes, MX a positive number as C's atoi reads it. Otherwise the
// reason it does not.
QString refusal(const QString& st, const QString& man, const QString& mx);

// Whether a search for `st` finds the device: ssdp:all, upnp:rootdevice, its UDN, or its
// device type at the same or a lower version. Texts compare case-sensitively.
bool matches(const QString& st, const QString& deviceType, const QString& udn);

} // namespace ssdp
} // namespace camsim
