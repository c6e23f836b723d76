#pragma once

#include "camera/AuthBlock.h"
#include "camera/DeviceInfoBlock.h"
#include "camera/FrameHeader.h"
#include "camera/HttpInfoBlock.h"
#include "camera/NameBlock.h"
#include "camera/NetworkBlock.h"
#include "camera/StatusBlock.h"

#include <cstddef>
#include <span>

namespace discovery {

// Byte layouts of the multicast protocol's blocks. Each writer puts its block's kSize
// bytes at position and returns the position after them; each reader fills the block
// from the kSize bytes at position likewise. When the buffer has no room for the block
// from position on, nothing is written or read and position is returned unchanged.
//
// Numbers are little-endian; texts are sent zero-padded after their first zero and read
// as they come (a text may fill its field). Header addresses are four octets, most
// significant first; the header's reserved bytes are sent as zeros. A NetworkBlock with
// address type DHCP is sent with its five address texts zeroed.
std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const FrameHeader& block);
std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const StatusBlock& block);
std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position,
                       const DeviceInfoBlock& block);
std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const NameBlock& block);
std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const AuthBlock& block);
std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position,
                       const NetworkBlock& block);
std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position,
                       const HttpInfoBlock& block);

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, FrameHeader& block);
std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, StatusBlock& block);
std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position,
                      DeviceInfoBlock& block);
std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, NameBlock& block);
std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, AuthBlock& block);
std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, NetworkBlock& block);
std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position,
                      HttpInfoBlock& block);

} // namespace discovery
