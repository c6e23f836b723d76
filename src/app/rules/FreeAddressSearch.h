#pragma once

#include <functional>
#include <optional>
#include <QString>

namespace app {

// Whether some host answers at the dotted IPv4 address (the caller's probe runs off the UI
// thread).
using AddressProbe = std::function<bool(const QString& address)>;
// Called between two probes whose candidate answered (the callers pump events 100 ms there).
using ProbePause = std::function<void()>;

// At most this many candidates are probed: a /24's hosts besides the own one. Each probe
// may take a second, so a larger subnet (a /16 has 65,534 hosts) is not swept whole: its
// search stops after the 254 hosts that follow the own address.
constexpr int kMaxFreeAddressProbes = 254;

// Searches the subnet of `own` (with `mask`) for the first usable host after `own` that
// does not answer: the host numbers run from own's + 1 to the last one below the
// broadcast address, then wrap to the first one above the network address; own itself,
// the network and the broadcast addresses are never probed. Each candidate is probed at
// most once and at most kMaxFreeAddressProbes are. An empty pause is allowed.
// Returns the free address as dotted text; std::nullopt, after no probe, when own is
// "0.0.0.0" or own and mask are no address with a contiguous mask leaving a usable host,
// and std::nullopt when every probed candidate answered.
std::optional<QString> findFreeAddress(const QString& own, const QString& mask,
                                       const AddressProbe& probe, const ProbePause& pause);

} // namespace app
