#pragma once

#include "app/controller/PageId.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QPixmap;
class QWidget;

namespace app {
class WizardSession;
} // namespace app
namespace ui {
class PageHost;
}

// What the end-to-end tests of the window's pages share: the user's click, the pictures
// of their steps and the recorder's installation.
namespace gui_e2e {

// A user's click in the middle of a control that can be clicked; a flow it starts (from the
// event loop, after the click returned) has ended when this returns.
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

// Watches the session's waits on the whole screen (every visible top-level window), made
// after the pages so that it sees each signal once they have followed it: while
// one lasts, exactly one waiting window shows, over the page in front, named for assistive
// technology and naming the step; once it ends none shows. Each step's first sight is saved
// as a picture of the page in front with the waiting window over it.
class WaitingWindowWatch final : public QObject
{
public:
    WaitingWindowWatch(const app::WizardSession& session, const ui::PageHost& host,
                       StepPictures& pictures);

    int waits() const { return m_waits; }
    // The step lines seen, each once, in order.
    const QStringList& steps() const { return m_steps; }
    // What was wrong, with the step and when.
    const QStringList& problems() const { return m_problems; }

private:
    void check(const char* moment);
    void checkWaiting(const QList<QWidget*>& shown, const char* moment);

    const app::WizardSession& m_session;
    const ui::PageHost& m_host;
    StepPictures& m_pictures;
    QTimer m_tick;
    int m_waits = 0;
    QStringList m_steps;
    QStringList m_problems;
};

inline const QString kRecorderProgram = QStringLiteral("Vidarium Pro.exe");

// The recorder as its installation leaves it: its machine settings (folder and program)
// and a stand-in program file in that folder.
void installRecorder();

} // namespace gui_e2e
