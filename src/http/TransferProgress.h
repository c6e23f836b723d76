#pragma once

#include <algorithm>
#include <functional>
#include <QtGlobal>

namespace http {

// How far a request body has gone out: bytes sent of the body's total.
struct TransferProgress
{
    qint64 sent = 0;
    qint64 total = 0;

    // Whole percent sent, 0 while the total is unknown.
    int percent() const
    {
        return total > 0 ? int(std::clamp<qint64>(sent * 100 / total, 0, 100)) : 0;
    }
    bool complete() const { return total > 0 && sent >= total; }
};

using TransferProgressHandler = std::function<void(const TransferProgress&)>;

} // namespace http
