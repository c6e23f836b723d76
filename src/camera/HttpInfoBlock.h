#pragma once

#include <cstddef>
#include <QtGlobal>

namespace discovery {

// One web service of a camera (HTTP or HTTPS): whether it is on and its port.
struct HttpInfoBlock
{
    static constexpr std::size_t kSize = 8;

    qint32 enabled = 0; // 1 = on
    qint32 port = 0;

    bool isEnabled() const { return enabled == 1; }

    friend bool operator==(const HttpInfoBlock&, const HttpInfoBlock&) = default;
};

} // namespace discovery
