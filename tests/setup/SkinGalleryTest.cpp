// Saves every bitmap of the skin at scale 1 and 2, a contact sheet of them all with their
// ids, and the frames of the main animations, for people to look at.
#include "SetupLibraryFixture.h"
#include "SkinIds.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <vector>

namespace {

using SkinGalleryTest = SetupLibraryFixture;

// SCREENSHOT_DIR is a macro fixed when the test is compiled; the pictures go into its skin
// subfolder.
QString galleryFolder()
{
    return QStringLiteral(SCREENSHOT_DIR "/skin");
}

QString galleryPath(const QString& name)
{
    return galleryFolder() + QLatin1Char('/') + name;
}

// Lays pictures out in rows on a neutral grey, each labelled below.
class ContactSheet
{
public:
    explicit ContactSheet(int width) : m_width(width) {}

    void add(const QImage& picture, const QString& label) { m_cells.push_back({picture, label}); }

    QImage render() const
    {
        // Runs the layout once without a painter to learn the height, then again to draw, so both
        // passes must place the cells identically.
        QImage sheet(m_width, layout(nullptr), QImage::Format_RGB32);
        sheet.fill(QColor(0x55, 0x5B, 0x63));
        QPainter painter(&sheet);
        layout(&painter);
        return sheet;
    }

private:
    static constexpr int gap = 16;
    static constexpr int labelHeight = 18;

    struct Cell
    {
        QImage picture;
        QString label;
    };

    // Places the cells (drawing them when there is a painter); returns the height used.
    int layout(QPainter* painter) const
    {
        int x = gap;
        int y = gap;
        int rowHeight = 0;
        for (const Cell& cell : m_cells) {
            // Sizes are in logical pixels, so a 2x picture takes the space of its 1x size, which
            // is how drawImage paints it.
            const QSize size = cell.picture.size() / cell.picture.devicePixelRatio();
            // Wraps to a new row when the cell plus a gap would pass the right edge, unless the
            // cell is first in its row. A picture wider than the sheet is therefore placed at the
            // row start anyway.
            if (x + size.width() + gap > m_width && x > gap) {
                x = gap;
                y += rowHeight + labelHeight + gap;
                rowHeight = 0;
            }
            if (painter != nullptr) {
                painter->drawImage(QPoint(x, y), cell.picture);
                painter->setPen(Qt::white);
                // Labels get at least 80 pixels of width so that ids fit under narrow pictures.
                painter->drawText(
                    QRect(x, y + size.height() + 2, qMax(size.width(), 80), labelHeight),
                    Qt::AlignLeft | Qt::AlignTop, cell.label);
            }
            // Each cell advances by at least 44 pixels, which keeps the labels of tiny pictures
            // apart.
            x += qMax(size.width(), 44) + gap;
            rowHeight = qMax(rowHeight, size.height());
        }
        // Adds the last row, its label and the bottom margin. With no cells this is 16 + 0 + 18 +
        // 16 = 50.
        return y + rowHeight + labelHeight + gap;
    }

    int m_width;
    std::vector<Cell> m_cells;
};

std::vector<QImage> gifFrames(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "gif");
    std::vector<QImage> frames;
    // Reads until the reader returns a null image, which happens after the last frame or at a
    // decode error.
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read())
        frames.push_back(frame);
    return frames;
}

// The frames of an animation in a grid, enlarged so that thin ones can be seen.
QImage frameGrid(const std::vector<QImage>& frames)
{
    constexpr int columns = 6;
    // frames must not be empty; the caller asserts this before calling.
    const QSize frameSize = frames.front().size();
    // The zoom aims at about 120 pixels of height, kept within 1 to 4. A 24-pixel frame gives 5,
    // clamped to 4, and a 40-pixel frame gives 3.
    const int zoom = qBound(1, 120 / frameSize.height(), 4);
    // This leaves a 4-pixel margin on each side of a frame.
    const QSize cell = frameSize * zoom + QSize(8, 8);
    // Ceiling division: 18 frames in 6 columns take 3 rows, and 12 frames take 2.
    const int rows = (static_cast<int>(frames.size()) + columns - 1) / columns;
    QImage grid(cell.width() * columns, cell.height() * rows, QImage::Format_RGB32);
    grid.fill(QColor(0x55, 0x5B, 0x63));
    QPainter painter(&grid);
    for (std::size_t index = 0; index < frames.size(); ++index) {
        const QPoint at(static_cast<int>(index % columns) * cell.width() + 4,
                        static_cast<int>(index / columns) * cell.height() + 4);
        painter.drawImage(QRect(at, frameSize * zoom), frames[index]);
    }
    return grid;
}

TEST_F(SkinGalleryTest, SavesEveryBitmapTheContactSheetAndTheAnimationFrames)
{
    ASSERT_TRUE(QDir().mkpath(galleryFolder()));
    ContactSheet sheet(1500);
    for (const SkinBitmap& entry : skinBitmaps) {
        const QString id = QString::number(entry.id);
        for (const int scale : {1, 2}) {
            // The int scale converts to the qreal ratio 1.0 or 2.0.
            const QImage picture = bitmap(entry.id, scale);
            ASSERT_FALSE(picture.isNull()) << entry.id;
            EXPECT_TRUE(
                picture.save(galleryPath(QStringLiteral("res-%1@%2x.png").arg(id).arg(scale))));
        }
        // The contact sheet uses the 1x bitmap.
        sheet.add(bitmap(entry.id), id);
    }
    EXPECT_TRUE(sheet.render().save(galleryPath(QStringLiteral("contact-sheet.png"))));
    for (const SkinBitmap& entry : skinGifs) {
        const std::vector<QImage> frames = gifFrames(gif(entry.id));
        ASSERT_FALSE(frames.empty()) << entry.id;
        EXPECT_TRUE(
            frameGrid(frames).save(galleryPath(QStringLiteral("gif-%1-frames.png").arg(entry.id))));
    }
}

} // namespace
