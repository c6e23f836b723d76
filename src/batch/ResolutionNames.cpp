/*
 * Converts between video sizes and the names in http::kResolutionNames, and snaps any size to a
 * fixed set of sizes.
 */
#include "batch/ResolutionNames.h"

#include "http/ParamAnswer.h"

namespace batch {

VideoSize ResolutionSnap(int width, int height)
{
    // Each bound belongs to the smaller size: width 1280 falls to the next branch, so 1280 x 800
    // gives 1280 x 1024 and 1000 x 700 gives 1024 x 768.
    if (width > 1280)
        return {1920, 1080};
    if (width > 1024)
        return height <= 720 ? VideoSize{1280, 720} : VideoSize{1280, 1024};
    if (width > 800)
        return {1024, 768};
    if (width > 720)
        return {800, 600};
    if (width > 640)
        return {720, 480};
    if (width > 352)
        return {640, 480};
    return {352, 240};
}

VideoSize resolutionFromName(QStringView text)
{
    const QSize size = http::ResolutionSize(text.toUtf8());
    return {size.width(), size.height()};
}

QString resolutionName(VideoSize size)
{
    // The first matching table entry wins.
    for (const http::ResolutionName& entry : http::kResolutionNames) {
        if (entry.width == size.width && entry.height == size.height)
            return QString::fromLatin1(entry.name);
    }
    return {};
}

} // namespace batch
