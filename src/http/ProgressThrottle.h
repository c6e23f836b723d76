#pragma once

#include "http/TransferProgress.h"

#include <optional>

namespace http {

// Picks the progress reports of one transfer worth passing on, so that a listener is not
// flooded (libcurl reports many times a second): the first once the total is known, then
// a higher whole percent at most every kMinIntervalMs, and the completion at once. The
// percent passed on never goes down, also when the body is sent again (an authentication
// round).
class ProgressThrottle final
{
public:
    static constexpr qint64 kMinIntervalMs = 200;

    // True when the report at nowMs (any steady clock) is to be passed on.
    bool admit(const TransferProgress& progress, qint64 nowMs);

private:
    std::optional<int> m_lastPercent;
    qint64 m_lastMs = 0;
};

} // namespace http
