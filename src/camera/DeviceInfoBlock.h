#pragma once

#include "camera/FixedText.h"

#include <cstddef>

namespace discovery {

// The camera's device information texts. Only the firmware version and the
// manufacturer are interpreted; the other texts are carried as received and named by
// their byte offset in the block.
struct DeviceInfoBlock
{
    static constexpr std::size_t kSize = 598;

    FixedText<65> textAt0;
    FixedText<65> textAt65;
    FixedText<32> textAt130;
    FixedText<65> firmwareVersion; // offset 162
    FixedText<65> textAt227;
    FixedText<65> textAt292;
    FixedText<65> textAt357;
    FixedText<16> textAt422;
    FixedText<32> manufacturer; // offset 438
    FixedText<128> textAt470;

    friend bool operator==(const DeviceInfoBlock&, const DeviceInfoBlock&) = default;
};

} // namespace discovery
