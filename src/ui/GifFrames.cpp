/*
 * Turns image bytes into a list of timed frames. GIFs are read frame by frame with QImageReader,
 * and their delays are mapped through playedDelayMs. Other formats become one still frame with
 * delay 0. gifBackgroundColour reads the header bytes directly and checks each offset against the
 * data's length.
 */
#include "ui/GifFrames.h"

#include <QBuffer>
#include <QImageReader>

namespace ui {

namespace {

// The logical screen descriptor follows the 6-byte signature; the global colour table
// follows the descriptor.
constexpr qsizetype kPackedFieldsOffset = 10;
constexpr qsizetype kBackgroundIndexOffset = 11;
constexpr qsizetype kGlobalColourTableOffset = 13;
constexpr quint8 kGlobalColourTableFlag = 0x80;
constexpr quint8 kColourTableSizeBits = 0x07;

QList<PictureFrame> decodeGifFrames(const QByteArray& bytes)
{
    QByteArray data(bytes); // QBuffer needs a non-const array
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QList<PictureFrame> frames;
    while (reader.canRead()) {
        // Qt reports delays in milliseconds, so dividing by 10 goes back to hundredths and lets
        // playedDelayMs apply its rule; 40 ms becomes 4, which then plays as 100 ms.
        QImage frame = reader.read();
        // A null frame ends the loop and keeps the frames decoded so far.
        if (frame.isNull())
            break;
        // After a read the reader reports the delay of the frame it just returned.
        frames.append({std::move(frame), playedDelayMs(reader.nextImageDelay() / 10)});
    }
    return frames;
}

} // namespace

bool isGif(const QByteArray& bytes)
{
    return bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a");
}

QList<PictureFrame> decodePictureFrames(const QByteArray& bytes)
{
    if (isGif(bytes))
        return decodeGifFrames(bytes);
    QImage still = QImage::fromData(bytes);
    if (still.isNull())
        return {};
    return {{std::move(still), 0}};
}

int playedDelayMs(int hundredths)
{
    // For example, 5 hundredths plays as 50 ms, while 0 through 4 all play as 100 ms.
    return hundredths > 4 ? hundredths * 10 : 100;
}

std::optional<QColor> gifBackgroundColour(const QByteArray& bytes)
{
    // The header must reach at least up to the colour table's offset before any field is read.
    if (!isGif(bytes) || bytes.size() < kGlobalColourTableOffset)
        return std::nullopt;
    const auto packed = static_cast<quint8>(bytes[kPackedFieldsOffset]);
    if ((packed & kGlobalColourTableFlag) == 0)
        return std::nullopt;
    // The table holds 2 << n entries of 3 bytes each; n = 7 gives 256 entries.
    const qsizetype entries = qsizetype(2) << (packed & kColourTableSizeBits);
    const auto index = static_cast<quint8>(bytes[kBackgroundIndexOffset]);
    const qsizetype entry = kGlobalColourTableOffset + 3 * qsizetype(index);
    // Index 5 reads bytes 28 to 30. An index beyond the table's count, or an entry past the end of
    // the data, gives none.
    if (index >= entries || entry + 3 > bytes.size())
        return std::nullopt;
    return QColor(static_cast<quint8>(bytes[entry]), static_cast<quint8>(bytes[entry + 1]),
                  static_cast<quint8>(bytes[entry + 2]));
}

} // namespace ui
