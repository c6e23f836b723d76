#pragma once

#include <cstddef>
#include <QtEndian>
#include <span>

namespace discovery {

// Numbers of the multicast protocol travel least significant byte first, whatever the
// host's own order. The fixed-size spans make a number too wide for its place a
// compile-time error rather than an overrun.
template <typename T> void storeLittleEndian(std::span<std::byte, sizeof(T)> out, T value)
{
    qToLittleEndian<T>(value, out.data());
}

template <typename T> T loadLittleEndian(std::span<const std::byte, sizeof(T)> in)
{
    return qFromLittleEndian<T>(in.data());
}

} // namespace discovery
