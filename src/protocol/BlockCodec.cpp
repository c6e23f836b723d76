/*
 * Encodes and decodes the discovery protocol's fixed-size blocks to and from byte buffers, with
 * numbers in little-endian order. Each block has one layout template that lists its fields in wire
 * order. Writer, Reader and Counter all provide number, text, octets and reserved, so that one
 * list drives writing, reading and a compile-time size check. writeAt and readAt check that the
 * block fits at the position and return the position after it, or the same position when it does
 * not fit. The public writeBlock and readBlock overloads only pick the block type.
 */
#include "protocol/BlockCodec.h"

#include "protocol/LittleEndian.h"

#include <algorithm>
#include <array>
#include <QtGlobal>

namespace discovery {
namespace {

// Each block's layout is written once, as a list of its fields in wire order, and run
// with one of three cursors: the writer, the reader, or the counter that checks at
// compile time that the fields add up to the block's size. Ref<T> is the block as the
// cursor sees it (const for writing and counting).

class Counter final
{
public:
    // kWriting tells a layout whether it is writing. The NetworkBlock layout blanks DHCP addresses
    // only then.
    static constexpr bool kWriting = false;
    template <typename T> using Ref = const T&;

    // Everything here is constexpr so that layoutSize can be evaluated inside static_assert. A
    // text field counts its full capacity N, not its current length.
    template <typename T> constexpr void number(const T&) { m_size += sizeof(T); }
    // A blank field still takes its N bytes on the wire.
    template <std::size_t N> constexpr void text(const FixedText<N>&, bool = false) { m_size += N; }
    template <std::size_t N> constexpr void octets(const std::array<quint8, N>&) { m_size += N; }
    template <std::size_t N> constexpr void reserved(const std::array<quint8, N>&) { m_size += N; }

    constexpr std::size_t size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

class Writer final
{
public:
    static constexpr bool kWriting = true;
    template <typename T> using Ref = const T&;

    explicit Writer(std::span<std::byte> block) : m_block(block) {}

    // Takes exactly sizeof(T) bytes, so a field's declared type fixes its width on the wire.
    template <typename T> void number(T value) { storeLittleEndian<T>(next<sizeof(T)>(), value); }

    // The text up to its first zero, then zeros to the end of the field; blank sends
    // only zeros.
    template <std::size_t N> void text(const FixedText<N>& field, bool blank = false)
    {
        const auto out = next<N>();
        const auto length = blank ? 0 : static_cast<std::size_t>(field.length());
        std::transform(field.raw().begin(), field.raw().begin() + length, out.begin(),
                       [](char c) { return static_cast<std::byte>(c); });
        std::fill(out.begin() + length, out.end(), std::byte{0});
    }

    template <std::size_t N> void octets(const std::array<quint8, N>& value)
    {
        const auto out = next<N>();
        std::transform(value.begin(), value.end(), out.begin(),
                       [](quint8 octet) { return static_cast<std::byte>(octet); });
    }

    // Reserved bytes go out as zeros whatever the block holds.
    template <std::size_t N> void reserved(const std::array<quint8, N>&)
    {
        const auto out = next<N>();
        std::fill(out.begin(), out.end(), std::byte{0});
    }

private:
    // The caller has checked that the whole block fits, and the counter that the fields
    // add up to the block, so this never runs past the end.
    template <std::size_t N> std::span<std::byte, N> next()
    {
        // The fixed-extent first<N> has the fit as a precondition. writeAt's room check and the
        // static_assert together guarantee it.
        const auto part = m_block.subspan(m_at).template first<N>();
        m_at += N;
        return part;
    }

    std::span<std::byte> m_block;
    std::size_t m_at = 0;
};

class Reader final
{
public:
    static constexpr bool kWriting = false;
    template <typename T> using Ref = T&;

    explicit Reader(std::span<const std::byte> block) : m_block(block) {}

    template <typename T> void number(T& value) { value = loadLittleEndian<T>(next<sizeof(T)>()); }

    // Every byte as it comes, including any after the first zero.
    template <std::size_t N> void text(FixedText<N>& field, bool = false)
    {
        // All N bytes are kept, so bytes after the first zero still reach raw().
        const auto in = next<N>();
        std::transform(in.begin(), in.end(), field.raw().begin(),
                       [](std::byte b) { return static_cast<char>(b); });
    }

    template <std::size_t N> void octets(std::array<quint8, N>& value)
    {
        const auto in = next<N>();
        std::transform(in.begin(), in.end(), value.begin(),
                       [](std::byte b) { return static_cast<quint8>(b); });
    }

    // Reserved bytes are read back as they arrived, even though the Writer always sends zeros.
    template <std::size_t N> void reserved(std::array<quint8, N>& value) { octets(value); }

private:
    template <std::size_t N> std::span<const std::byte, N> next()
    {
        const auto part = m_block.subspan(m_at).template first<N>();
        m_at += N;
        return part;
    }

    std::span<const std::byte> m_block;
    std::size_t m_at = 0;
};

// The order of these calls is the wire order. Swapping two fields of equal size moves bytes
// without any static_assert noticing.
template <class Io> constexpr void layout(Io& io, typename Io::template Ref<FrameHeader> b)
{
    io.text(b.modelName);
    io.number(b.command);
    io.text(b.macAddress);
    io.number(b.echo);
    io.number(b.addressType);
    io.octets(b.ipAddress);
    io.octets(b.subnetMask);
    io.octets(b.gateway);
    io.octets(b.dns1);
    io.octets(b.dns2);
    io.reserved(b.reserved);
}

template <class Io> constexpr void layout(Io& io, typename Io::template Ref<StatusBlock> b)
{
    io.number(b.result);
    io.text(b.text);
}

template <class Io> constexpr void layout(Io& io, typename Io::template Ref<DeviceInfoBlock> b)
{
    io.text(b.textAt0);
    io.text(b.textAt65);
    io.text(b.textAt130);
    io.text(b.firmwareVersion);
    io.text(b.textAt227);
    io.text(b.textAt292);
    io.text(b.textAt357);
    io.text(b.textAt422);
    io.text(b.manufacturer);
    io.text(b.textAt470);
}

template <class Io> constexpr void layout(Io& io, typename Io::template Ref<NameBlock> b)
{
    io.number(b.valueAt0);
    io.text(b.cameraName);
}

template <class Io> constexpr void layout(Io& io, typename Io::template Ref<AuthBlock> b)
{
    io.number(b.valueAt0);
    io.text(b.userName);
    io.text(b.password);
    io.number(b.privilegeLevel);
}

template <class Io> constexpr void layout(Io& io, typename Io::template Ref<NetworkBlock> b)
{
    io.number(b.addressType);
    // A camera set to DHCP takes its addresses from the DHCP server: none are sent.
    const bool blank = Io::kWriting && b.addressType == NetworkBlock::kAddressTypeDhcp;
    io.text(b.ipAddress, blank);
    io.text(b.subnetMask, blank);
    io.text(b.gateway, blank);
    io.text(b.dns1, blank);
    io.text(b.dns2, blank);
    // The fields after the addresses are sent whatever the address type.
    io.number(b.valueAt84);
    io.text(b.pppoeUserName);
    io.text(b.pppoePassword);
}

template <class Io> constexpr void layout(Io& io, typename Io::template Ref<HttpInfoBlock> b)
{
    io.number(b.enabled);
    io.number(b.port);
}

template <class Block> constexpr std::size_t layoutSize()
{
    Counter counter;
    // The counter only adds up sizes, so a value-initialised block is enough to run the layout.
    const Block block{};
    layout(counter, block);
    return counter.size();
}

bool hasRoom(std::size_t bufferSize, std::size_t position, std::size_t blockSize)
{
    // The first test prevents unsigned wrap-around. With a 100-byte buffer and position 120, 100 −
    // 120 would wrap to a huge number and pass the second test.
    return position <= bufferSize && bufferSize - position >= blockSize;
}

template <class Block>
std::size_t writeAt(std::span<std::byte> buffer, std::size_t position, const Block& block)
{
    // The build fails when the layout's fields do not add up to kSize.
    static_assert(layoutSize<Block>() == Block::kSize);
    if (!hasRoom(buffer.size(), position, Block::kSize))
        return position;
    // The Writer sees exactly kSize bytes, so the layout cannot touch neighbouring data.
    Writer writer(buffer.subspan(position, Block::kSize));
    layout(writer, block);
    return position + Block::kSize;
}

template <class Block>
std::size_t readAt(std::span<const std::byte> buffer, std::size_t position, Block& block)
{
    static_assert(layoutSize<Block>() == Block::kSize);
    // Same size check as writeAt: the layout's fields must add up to kSize.
    if (!hasRoom(buffer.size(), position, Block::kSize))
        return position;
    Reader reader(buffer.subspan(position, Block::kSize));
    layout(reader, block);
    return position + Block::kSize;
}

} // namespace

std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const FrameHeader& block)
{
    // Each writeBlock overload forwards to writeAt for its own block type.
    return writeAt(buffer, position, block);
}

std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const StatusBlock& block)
{
    return writeAt(buffer, position, block);
}

std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position,
                       const DeviceInfoBlock& block)
{
    return writeAt(buffer, position, block);
}

std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const NameBlock& block)
{
    return writeAt(buffer, position, block);
}

std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const AuthBlock& block)
{
    return writeAt(buffer, position, block);
}

std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position, const NetworkBlock& block)
{
    return writeAt(buffer, position, block);
}

std::size_t writeBlock(std::span<std::byte> buffer, std::size_t position,
                       const HttpInfoBlock& block)
{
    return writeAt(buffer, position, block);
}

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, FrameHeader& block)
{
    // Each readBlock overload forwards to readAt for its own block type.
    return readAt(buffer, position, block);
}

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, StatusBlock& block)
{
    return readAt(buffer, position, block);
}

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position,
                      DeviceInfoBlock& block)
{
    return readAt(buffer, position, block);
}

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, NameBlock& block)
{
    return readAt(buffer, position, block);
}

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, AuthBlock& block)
{
    return readAt(buffer, position, block);
}

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, NetworkBlock& block)
{
    return readAt(buffer, position, block);
}

std::size_t readBlock(std::span<const std::byte> buffer, std::size_t position, HttpInfoBlock& block)
{
    return readAt(buffer, position, block);
}

} // namespace discovery
