/*
 * Helpers shared by the GUI end-to-end tests: a checked mouse click that lets the started flow
 * finish, numbered step screenshots, a check of which page is in front, a watch on the session's
 * waits, and the recorder's installed settings. expectInFront and WaitingWindowWatch both store
 * their pictures through a StepPictures. The watch checks the screen whenever the session starts,
 * ends or changes a wait, and every 100 ms while one lasts. It gathers what it finds wrong as text
 * for the test to assert on later. installRecorder points the machine settings at recorderFolder,
 * one temporary folder for the whole process.
 */
#include "PageDriving.h"

#include "app/session/WizardSession.h"
#include "platform/SettingsStore.h"
#include "support/TestSettingsScope.h"
#include "ui/CProgressBarPage.h"
#include "ui/PageHost.h"
#include "ui/SkinnedWindow.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace gui_e2e {

void click(QWidget& control)
{
    // ASSERT_TRUE returns from this void function when it fails, so a hidden or disabled control
    // is never clicked.
    ASSERT_TRUE(control.isVisible() && control.isEnabled())
        << control.metaObject()->className() << " cannot be clicked";
    QTest::mouseClick(&control, Qt::LeftButton);
    // A skinned button's handler runs from the event loop: here, to its end.
    QCoreApplication::processEvents();
}

// SCREENSHOT_DIR is a string literal joined to "/" at compile time; mkpath creates any missing
// parent folders and does not fail when the folder already exists.
StepPictures::StepPictures(const char* folder)
    : m_folder(QStringLiteral(SCREENSHOT_DIR "/") + QString::fromLatin1(folder))
{
    QDir().mkpath(m_folder);
}

void StepPictures::save(const QPixmap& picture, const char* step, const char* page)
{
    const QString test =
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The chained arg calls fill %1/%2, then %3 with the pre-incremented count padded to two
    // digits, then %4/%5. The third picture of test Foo, step "start", page "welcome" is
    // <folder>/Foo-03-start-welcome.png. The count belongs to this object, not to the test.
    const QString path = QStringLiteral("%1/%2-%3-%4-%5.png")
                             .arg(m_folder, test)
                             .arg(++m_taken, 2, 10, QChar(u'0'))
                             .arg(QString::fromLatin1(step), QString::fromLatin1(page));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

void expectInFront(ui::PageHost& host, app::PageId expected, const char* page, const char* step,
                   StepPictures& pictures)
{
    // When another page is in front, ASSERT_EQ returns here, so nothing is grabbed or saved.
    ASSERT_EQ(host.currentPage(), expected) << "expected " << page << " at " << step;
    ui::SkinnedWindow& shown = *host.page(expected);
    EXPECT_TRUE(shown.isVisible()) << page;
    pictures.save(shown.grab(), step, page);
}

QString recorderFolder()
{
    // A function-local static: it is created on the first call, and every later call in the
    // process gets the same path.
    static const QTemporaryDir folder;
    return folder.path();
}

namespace {

constexpr int kWaitCheckMs = 100;

// Keeps only visible top-level windows that are CProgressBarPage; qobject_cast gives null for
// every other widget.
QList<QWidget*> shownWaitingWindows()
{
    QList<QWidget*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<ui::CProgressBarPage*>(window) != nullptr)
            shown.append(window);
    }
    return shown;
}

} // namespace

WaitingWindowWatch::WaitingWindowWatch(const app::WizardSession& session, const ui::PageHost& host,
                                       StepPictures& pictures)
    : m_session(session), m_host(host), m_pictures(pictures)
{
    m_tick.setInterval(kWaitCheckMs);
    // The timer catches a window that appears or disappears between the session's signals.
    connect(&m_tick, &QTimer::timeout, this, [this] { check("during the wait"); });
    // Each start of a wait counts once and starts the polling; its end stops the polling before
    // the last check, which then expects no window.
    connect(&session, &app::WizardSession::waitingChanged, this, [this](bool waiting) {
        if (waiting) {
            ++m_waits;
            m_tick.start();
            check("at its start");
        } else {
            m_tick.stop();
            check("at its end");
        }
    });
    // A step change outside a wait is not checked.
    connect(&session, &app::WizardSession::waitingStepChanged, this, [this] {
        if (m_session.isWaiting())
            check("at a new step");
    });
}

void WaitingWindowWatch::check(const char* moment)
{
    const QList<QWidget*> shown = shownWaitingWindows();
    if (m_session.isWaiting()) {
        checkWaiting(shown, moment);
        return;
    }
    // After a wait, any visible waiting window is reported, e.g. "1 waiting windows at its end of
    // \"Searching for cameras...\"".
    if (!shown.isEmpty()) {
        m_problems.append(QStringLiteral("%1 waiting windows %2 of \"%3\"")
                              .arg(shown.size())
                              .arg(QLatin1String(moment), m_session.waitingStepText()));
    }
}

void WaitingWindowWatch::checkWaiting(const QList<QWidget*>& shown, const char* moment)
{
    const QString step = m_session.waitingStepText();
    // Zero or several windows is one problem; the later checks need a single window, so they are
    // skipped.
    if (shown.size() != 1) {
        m_problems.append(QStringLiteral("%1 waiting windows %2 of \"%3\"")
                              .arg(shown.size())
                              .arg(QLatin1String(moment), step));
        return;
    }
    // The cast cannot give null: the list holds only widgets that passed the same cast.
    auto& window = *qobject_cast<ui::CProgressBarPage*>(shown.front());
    QWidget* front = m_host.currentPage() ? m_host.page(*m_host.currentPage()) : nullptr;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window);
    // An empty step line from the session counts as a problem, even when the window matches it.
    if (step.isEmpty() || window.stepText() != step || window.shownStepText().isEmpty() ||
        window.elapsedText().isEmpty())
        m_problems.append(QStringLiteral("the waiting window says \"%1\" (\"%2\", %3) %4 of "
                                         "\"%5\"")
                              .arg(window.shownStepText(), window.stepText(), window.elapsedText(),
                                   QLatin1String(moment), step));
    if (front == nullptr || window.parentWidget() != front ||
        window.frameGeometry().center() != front->frameGeometry().center())
        m_problems.append(QStringLiteral("the waiting window is not centred on the page in front "
                                         "%1 of \"%2\"")
                              .arg(QLatin1String(moment), step));
    if (accessible == nullptr || accessible->text(QAccessible::Name).isEmpty() ||
        accessible->text(QAccessible::Description) != step)
        m_problems.append(QStringLiteral("the waiting window is not named or does not tell "
                                         "\"%1\" to assistive technology")
                              .arg(step));
    // Only a step's first sight is pictured and recorded, so m_steps keeps each step once, in
    // order.
    if (m_steps.contains(step) || front == nullptr)
        return;
    m_steps.append(step);
    QPixmap picture = front->grab();
    // The waiting window is its own top-level window, so the page's grab lacks it; it is painted
    // at its top-left corner mapped into the page's coordinates.
    QPainter(&picture).drawPixmap(front->mapFromGlobal(window.mapToGlobal(QPoint())),
                                  window.grab());
    m_pictures.save(picture, "waiting", "page");
}

void installRecorder()
{
    const QString key = QStringLiteral("Software\\Talvenor\\Vidarium");
    platform::SettingsStore settings;
    // Each ASSERT_TRUE stops here if a setting cannot be written.
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"DefaultPath",
                                     recorderFolder()));
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"ExeFile",
                                     kRecorderProgram));
    // The program file is created in the folder the settings name, so a lookup of ExeFile there
    // finds a file.
    testing_support::writeFile(QDir(recorderFolder()).filePath(kRecorderProgram), "stand-in");
}

} // namespace gui_e2e
