#pragma once

#include "app/PageId.h"

#include <QString>

class QPixmap;
class QWidget;

namespace app {
class ResourceLibrary;
}
namespace ui {
class PageHost;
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

// The pictures of the running test's steps, numbered in the order taken:
// SCREENSHOT_DIR/<folder>/<test>-<number>-<step>-<page>.png.
class StepPictures final
{
public:
    explicit StepPictures(const char* folder);
    void save(const QPixmap& picture, const char* step, const char* page);

private:
    QString m_folder;
    int m_taken = 0;
};

// The expected page is in front and shown; its picture is saved under the step's name.
void expectInFront(ui::PageHost& host, app::PageId expected, const char* page, const char* step,
                   StepPictures& pictures);

// Where the recorder's settings say it is installed (a temporary folder), and its program
// there; nothing there is opened.
QString recorderFolder();
inline const QString kRecorderProgram = QStringLiteral("Vidarium Pro.exe");

// The recorder as its installation leaves it: its machine settings (folder and program)
// and a stand-in program file in that folder.
void installRecorder();

} // namespace gui_e2e
