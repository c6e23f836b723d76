#pragma once

#include <QString>

class QWidget;

namespace app {
class ResourceLibrary;
}

// What the end-to-end tests of the window's pages share: the skin, the user's click and
// the recorder's installation.
namespace gui_e2e {

// The skin library built beside the programs, bound once for the program before any
// control loads its bitmaps.
const app::ResourceLibrary& skinLibrary();

// A user's click in the middle of a control that can be clicked; a flow it starts has
// ended when this returns.
void click(QWidget& control);

// Where the recorder's settings say it is installed, and its program there; nothing there
// is opened.
inline const QString kRecorderFolder = QStringLiteral("/opt/Vidarium");
inline const QString kRecorderProgram = QStringLiteral("Vidarium Pro.exe");

// The recorder's machine settings, as its installation leaves them: its folder and program.
void installRecorder();

} // namespace gui_e2e
