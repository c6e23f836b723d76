#pragma once

#include <QString>
#include <QStringView>

// The resolution names of the KTR-500C-class video servers and the sizes they stand for.
namespace batch {

struct VideoSize
{
    int width = 0;
    int height = 0;

    friend bool operator==(const VideoSize&, const VideoSize&) = default;
};

// The named size nearest to a width (and, between 1024 and 1280, the height).
VideoSize ResolutionSnap(int width, int height);

// The size of the first name, in table order, that occurs in the text; none: 1920 x 1080.
VideoSize resolutionFromName(QStringView text);

// The name of exactly this size; empty when it has none.
QString resolutionName(VideoSize size);

} // namespace batch
