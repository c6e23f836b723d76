#pragma once

#include "camera/FixedText.h"

#include <cstddef>
#include <QtGlobal>

namespace discovery {

// The camera's name, shown as "UPnP Name".
struct NameBlock
{
    static constexpr std::size_t kSize = 132;

    quint32 valueAt0 = 0; // 1 when the UPnP search filled the block, else as received
    FixedText<128> cameraName;

    friend bool operator==(const NameBlock&, const NameBlock&) = default;
};

} // namespace discovery
