#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QScreen;

namespace ui {

// The place, text and font of one control as the language file describes it.
struct StyleRecord
{
    QRect rect;
    QString text;
    QString face;
    int size = 0; // points
    bool bold = false;
};

// Reads a control's style and text from the language file. The style section holds
// "x, y, width, height, bold, size, face" under the key; the text is the same key in the
// section named by the style section up to its first "." ("SEARCHPage.Style" ->
// "SEARCHPage"). Fields that are not numbers read 0, fields after the seventh are
// ignored; a missing style gives a zero rectangle, a missing text the default text.
StyleRecord lookupStyle(const QString& styleSection, const QString& key, const QString& defaultText,
                        const QString& languageFile);

// The font of a style: its size in points at 96 dots per inch as a pixel height, bold
// or normal, antialiased. A size of 0 or less keeps Qt's default size.
QFont styleFont(const StyleRecord& record);

// 96 or 120 when both resolutions are that value, 0 for any other screen.
int screenResolutionClass(int horizontalDpi, int verticalDpi);
int screenResolutionClass(const QScreen& screen);

} // namespace ui
