#pragma once

#include "camera/FixedText.h"

#include <cstddef>
#include <QtGlobal>

namespace discovery {

// Result of an acknowledgement; in a search reply the text holds the camera's address
// as "key=value".
struct StatusBlock
{
    static constexpr std::size_t kSize = 128;

    quint16 result = 0;
    FixedText<126> text;

    friend bool operator==(const StatusBlock&, const StatusBlock&) = default;
};

} // namespace discovery
