#pragma once

#include <QStringList>

class QWidget;

namespace wizard_test {

// The visible controls under root whose text does not fit the room they draw it in, with
// the font they draw it with: labels (one line, or wrapped at words where they wrap),
// skinned buttons, check boxes and radio buttons, and the captions of list headers. One
// line each, naming the control, its text and the size needed against the size it has.
QStringList overflowingTexts(const QWidget& root);

} // namespace wizard_test
