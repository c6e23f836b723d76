/*
 * Finds the visible controls under a widget whose text would not fit the room they draw it in.
 * Each widget is sorted by kind into a Room: the text, the size the text needs and the size the
 * control gives it. Needed sizes come from QFontMetrics for labels, skinned pictures and header
 * captions, and from size hints for check boxes, radio buttons and combo boxes. A header is
 * measured section by section instead. Nothing is kept between calls; each call walks the widget
 * tree afresh.
 */
#include "TextFit.h"

#include "ui/CfkPicture.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CODrawCombo.h"
#include "ui/PicturePainting.h"

#include <optional>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

namespace wizard_test {

namespace {

// A height tall enough that wrapped text is never cut by the measuring rectangle; the real height
// is compared afterwards.
constexpr int kUnboundedHeight = 100000;

struct Room
{
    QString text;
    QSize needed;
    QSize available;
};

// Blank lines after the text draw nothing.
QString withoutTrailingBlanks(const QString& text)
{
    // Only trailing whitespace is dropped: "Weiter\n\n" is measured as one line, while leading
    // spaces still count.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

QSize neededSize(const QFont& font, const QString& shown, int width, bool wraps)
{
    const QFontMetrics metrics(font);
    const QString text = withoutTrailingBlanks(shown);
    // Text that does not wrap is measured as one line: its advance width by one line's height.
    if (!wraps)
        return {metrics.horizontalAdvance(text), metrics.height()};
    return metrics
        .boundingRect(QRect(0, 0, width, kUnboundedHeight),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .size();
}

// A button drawn from a skin bitmap shows its text only when drawn over the bitmap;
// otherwise the text is its tooltip.
bool drawsText(const ui::CfkPicture& picture)
{
    // Non-buttons always draw their text. A button draws it when it has no normal bitmap, or when
    // its flags ask for text over the bitmap.
    const ui::PictureLook& look = picture.look();
    return !picture.isButton() || look.normalBitmap == 0 ||
           (look.kindAndFlags & ui::picture_flags::kTextOverBitmap) != 0;
}

std::optional<Room> pictureRoom(const ui::CfkPicture& picture)
{
    if (!drawsText(picture))
        return std::nullopt;
    const QString& text = picture.look().style.text;
    // A button's text gets only the width buttonTextWidth leaves inside its rect, measured on one
    // line against its full height.
    if (picture.isButton()) {
        const QSize available(ui::buttonTextWidth(picture.rect()), picture.height());
        return Room{text, neededSize(picture.font(), text, available.width(), false), available};
    }
    // Other pictures wrap only when they carry the word-break flag, and are measured against their
    // whole size.
    const bool wraps = (picture.look().kindAndFlags & ui::picture_flags::kWordBreak) != 0;
    return Room{text, neededSize(picture.font(), text, picture.width(), wraps), picture.size()};
}

Room labelRoom(const QLabel& label)
{
    // contentsRect leaves out the label's frame and margins, where no text is drawn.
    const QSize available = label.contentsRect().size();
    return {label.text(),
            neededSize(label.font(), label.text(), available.width(), label.wordWrap()), available};
}

// Check boxes and radio buttons: their size hint holds the indicator, the text and the
// room around them.
Room choiceRoom(const QAbstractButton& choice)
{
    // The text is not measured on its own; the comparison is size hint against actual size, and
    // the text is kept only for the message.
    return {choice.text(), choice.sizeHint(), choice.size()};
}

// A drop-down list shows any of its entries: its size hint holds the longest with the
// arrow beside it.
Room comboRoom(const QComboBox& combo)
{
    // Longest by character count, and only for the message; ties keep the first. The fit itself is
    // judged by the size hint.
    QString longest;
    for (int index = 0; index < combo.count(); ++index)
        if (combo.itemText(index).size() > longest.size())
            longest = combo.itemText(index);
    return {longest, combo.sizeHint(), combo.size()};
}

// Kinds are tried in order and the first cast that succeeds decides. Owner-drawn CODrawCombo lists
// are left out, and any other widget is not measured.
std::optional<Room> roomOf(const QWidget& widget)
{
    if (const auto* picture = qobject_cast<const ui::CfkPicture*>(&widget))
        return pictureRoom(*picture);
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return labelRoom(*label);
    if (qobject_cast<const QCheckBox*>(&widget) || qobject_cast<const QRadioButton*>(&widget))
        return choiceRoom(static_cast<const QAbstractButton&>(widget));
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget);
        combo && !qobject_cast<const ui::CODrawCombo*>(combo))
        return comboRoom(*combo);
    return std::nullopt;
}

QString describe(const QWidget& widget, const Room& room)
{
    // For example: "QLabel at 10,20 "Weiter" needs 62x16, has 50x16", with the position in parent
    // coordinates.
    return QStringLiteral("%1 at %2,%3 \"%4\" needs %5x%6, has %7x%8")
        .arg(QString::fromLatin1(widget.metaObject()->className()))
        .arg(widget.x())
        .arg(widget.y())
        .arg(room.text)
        .arg(room.needed.width())
        .arg(room.needed.height())
        .arg(room.available.width())
        .arg(room.available.height());
}

bool fits(const Room& room)
{
    // Empty text always fits; otherwise both width and height must fit, so a line that is too tall
    // fails even when it is narrow enough.
    return room.text.isEmpty() || (room.needed.width() <= room.available.width() &&
                                   room.needed.height() <= room.available.height());
}

// Each caption against its section, with the sort mark that any sortable column may get.
void collectHeaderOverflows(const ui::CHeaderCtrlEx& header, QStringList& overflows)
{
    // A header with no model has no captions to measure.
    if (header.model() == nullptr)
        return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        // The caption's room is worked out from the section's width and the header's height. Every
        // column except kUnsortableColumn keeps space for the sort mark, even while it is
        // unsorted.
        const QRect caption = ui::CHeaderCtrlEx::captionRect(
            QRect(0, 0, header.sectionSize(section), header.height()),
            section != ui::CHeaderCtrlEx::kUnsortableColumn);
        // Captions are measured on one line.
        const QString text = header.model()->headerData(section, header.orientation()).toString();
        const Room room{text, neededSize(header.font(), text, caption.width(), false),
                        caption.size()};
        if (!fits(room))
            overflows.append(describe(header, room));
    }
}

} // namespace

QStringList overflowingTexts(const QWidget& root)
{
    QStringList overflows;
    // findChildren reaches every descendant, not only direct children.
    for (const QWidget* widget : root.findChildren<const QWidget*>()) {
        // isVisibleTo judges visibility relative to root, so a window that is not on screen can
        // still be checked. Widgets hidden themselves, or under a hidden parent, are skipped.
        if (!widget->isVisibleTo(&root))
            continue;
        // A header's captions are reported section by section and it never goes through roomOf.
        if (const auto* header = qobject_cast<const ui::CHeaderCtrlEx*>(widget)) {
            collectHeaderOverflows(*header, overflows);
            continue;
        }
        const std::optional<Room> room = roomOf(*widget);
        if (room && !fits(*room))
            overflows.append(describe(*widget, *room));
    }
    return overflows;
}

} // namespace wizard_test
