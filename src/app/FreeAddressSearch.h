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

// Searches n1.n2.n3.h for the first h that does not answer, starting at own+1 (1 when
// own+1 >= 255), next = (h+1) mod 255 with 0 becoming 1, stopping when h comes back to own.
// `base` is the dotted address whose first three octets give the /24 and whose last octet
// is `own`. Each candidate is probed at most once, also when own is 0 or 255 and so never
// comes back. An empty pause is allowed.
// Returns the free host number, or std::nullopt when every candidate answered (or base is
// not a dotted quad).
std::optional<int> findFreeHost(const QString& base, const AddressProbe& probe,
                                const ProbePause& pause);

// The network page's proposal when no host is free: own+10 when own <= 244; else own+1 when
// own+1 < 254, else own-1; a result of 245 (the cameras' factory address) becomes 244.
int proposalWithoutFreeHost(int own);

// The static page's recommendation when no host is free: own+10 / own+1 / own-1 by the same
// thresholds, without the 245 rule.
int recommendationWithoutFreeHost(int own);

// The first address after base in its /24 that nobody answers at (findFreeHost), or the
// host noneFree gives for base's own octet when every candidate answered; empty when base
// is not a dotted quad.
QString freeAddressAfter(const QString& base, const AddressProbe& probe, const ProbePause& pause,
                         int (*noneFree)(int own));

// "n1.n2.n3.h" from base's first three octets; empty when base is not a dotted quad.
QString hostInSameNetwork(const QString& base, int host);

} // namespace app
