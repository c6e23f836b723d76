#pragma once

#include <cstdint>
#include <optional>
#include <QString>

namespace camsim {

// Dotted IPv4 texts and the little arithmetic the simulator needs on them.
namespace ipv4 {

// "a.b.c.d" with four decimal parts 0..255 -> host-order value.
std::optional<std::uint32_t> parse(const QString& dotted);
QString format(std::uint32_t address);

// Number of leading one bits, or nullopt when the mask is not contiguous.
std::optional<int> prefixLength(std::uint32_t mask);

bool sameSubnet(std::uint32_t a, std::uint32_t b, std::uint32_t mask);

} // namespace ipv4
} // namespace camsim
