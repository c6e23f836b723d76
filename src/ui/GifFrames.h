#pragma once

#include <optional>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>

namespace ui {

// One picture of an animation as it is shown: the composed frame and how long it stays.
struct PictureFrame
{
    QImage image;
    int delayMs = 0;
};

// Whether the bytes start with a GIF signature ("GIF87a" or "GIF89a").
bool isGif(const QByteArray& bytes);

// The frames of a picture: every composed frame of a GIF with its played delay, or one
// frame for any other image format Qt reads. Empty when nothing could be decoded.
QList<PictureFrame> decodePictureFrames(const QByteArray& bytes);

// How long a frame of a GIF stays, from its delay in 1/100 s: delays of 4 or less (which
// players treat as "as fast as possible") play as 100 ms.
int playedDelayMs(int hundredths);

// The GIF's background colour: the global colour table entry at the background index of
// the logical screen descriptor. None when there is no table or the index lies outside.
std::optional<QColor> gifBackgroundColour(const QByteArray& bytes);

} // namespace ui
