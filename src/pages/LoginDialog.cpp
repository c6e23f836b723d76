/*
 * Asks for a camera's user name and password in a modal skinned window, and offers that dialog to
 * the application as its login prompt. run() centres the dialog, then waits in a local event loop.
 * The loop ends when OK, Enter, Cancel, Escape or the close button calls finish(), or when a
 * program-wide stop request is seen. accept() keeps the dialog open until both fields hold text.
 * LoginDialogPrompt needs attach() before ask(); each ask() builds a fresh dialog and copies the
 * fields out only when the user confirms.
 */
#include "pages/LoginDialog.h"

#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"
#include "base/PopupPresenter.h"
#include "base/StopRequest.h"
#include "base/TextLookup.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CTransparentStatic.h"
#include "ui/StyleLookup.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>

namespace pages {

namespace {

// While run() waits, the stop request is polled at this interval, so Exit ends the dialog within
// about a tenth of a second.
constexpr int kExitPollMs = 100;
const QString kStyleSection = QStringLiteral("Login.Style");
// Used when the text lookup has no str5 entry.
constexpr char16_t kEnterBothText[] = u"Please enter correct username and password.";

} // namespace

LoginDialog::LoginDialog(const ui::SkinResources& skin, const base::TextLookup& texts,
                         base::PopupPresenter& popups, QWidget* owner)
    : SkinnedWindow(skin, kSize, kCornerDiameter, 10072), m_texts(texts), m_popups(popups),
      m_owner(owner), m_heading(new ui::CTransparentStatic(QString(), this)),
      m_userNameLabel(new ui::CTransparentStatic(QString(), this)),
      m_passwordLabel(new ui::CTransparentStatic(QString(), this)),
      m_userNameEdit(new QLineEdit(this)), m_passwordEdit(new QLineEdit(this)),
      m_ok(new ui::CfkPicture(skin, this)), m_cancel(new ui::CfkPicture(skin, this))
{
    setWindowTitle(base::kApplicationName);
    // Application modality blocks input to the other windows while run() spins its own event loop.
    setWindowModality(Qt::ApplicationModal);
    setOutlined(true);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    for (QLineEdit* edit : {m_userNameEdit, m_passwordEdit})
        applyFieldLook(*edit);
    m_userNameLabel->setBuddy(m_userNameEdit);
    m_passwordLabel->setBuddy(m_passwordEdit);
    applyTexts();
    setTabOrder(m_userNameEdit, m_passwordEdit);
    setTabOrder(m_passwordEdit, m_ok);
    setTabOrder(m_ok, m_cancel);

    // textChanged fires only on later changes, so the empty starting state must be set here. Only
    // the user name drives OK; an empty password is caught in accept().
    m_ok->setEnabled(false);
    connect(m_userNameEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.isEmpty()); });
    connect(m_ok, &ui::CfkPicture::clicked, this, &LoginDialog::accept);
    connect(m_cancel, &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click cancel button on login page.\r\n");
        finish(false);
    });
    // Closing the window counts as a Cancel.
    connect(this, &SkinnedWindow::closeRequested, this, [this] { finish(false); });
}

void LoginDialog::applyTexts()
{
    const auto style = [this](const char* key, const char* defaultText) {
        return readStyle(kStyleSection, key, defaultText, m_texts);
    };
    const ui::StyleRecord heading = style("LabelDeviceType", "Please input IPCam's ID/Password");
    placeControl(*m_heading, heading);
    m_heading->setText(heading.text);
    const ui::StyleRecord userName = style("L1", "User Name");
    placeControl(*m_userNameLabel, userName);
    m_userNameLabel->setText(userName.text);
    const ui::StyleRecord password = style("L2", "Password");
    placeControl(*m_passwordLabel, password);
    m_passwordLabel->setText(password.text);
    // Both fields write in Arial 9 points, whatever their style entry says.
    ui::StyleRecord fieldFont;
    fieldFont.face = QStringLiteral("Arial");
    fieldFont.size = 9;
    // The edits take only their place from these entries, so their default texts stay empty.
    m_userNameEdit->setGeometry(style("ObjUserName", "").rect);
    m_passwordEdit->setGeometry(style("ObjPassword", "").rect);
    m_userNameEdit->setFont(ui::styleFont(fieldFont));
    m_passwordEdit->setFont(ui::styleFont(fieldFont));
    // The edits reuse the labels' texts as accessible names, so each field is announced like the
    // label beside it.
    m_userNameEdit->setAccessibleName(userName.text);
    m_passwordEdit->setAccessibleName(password.text);
    m_ok->setLook(smallButtonLook(style("LabelOK", "OK")));
    m_cancel->setLook(smallButtonLook(style("LabelCancel", "Cancel")));
}

bool LoginDialog::run()
{
    // Without an owner, the dialog centres on the active window, and failing that on the primary
    // screen. Example: an owner frame at 0,0 sized 1000x800 has centre (499,399); the 400x235
    // dialog's rect centre is (199,117), so the dialog moves to (300,282).
    const QWidget* owner = m_owner ? m_owner : QApplication::activeWindow();
    const QRect area =
        owner ? owner->frameGeometry() : QApplication::primaryScreen()->availableGeometry();
    move(area.center() - rect().center());
    // A result left from an earlier run must not count. If the stop request ends the loop, nothing
    // is set, and value_or below turns that into false.
    m_result.reset();
    show();
    raise();
    activateWindow();
    m_userNameEdit->setFocus();
    QEventLoop loop;
    // finish() quits the loop through this pointer. It is cleared once exec returns, so a later
    // finish() never touches the destroyed local loop.
    m_loop = &loop;
    // The program's Exit ends the wait like a Cancel.
    QTimer exitWatch;
    exitWatch.setInterval(kExitPollMs);
    connect(&exitWatch, &QTimer::timeout, &loop, [&loop] {
        if (base::stopRequested())
            loop.quit();
    });
    exitWatch.start();
    loop.exec();
    m_loop = nullptr;
    hide();
    return m_result.value_or(false);
}

void LoginDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter follows OK's enabled state, so it does nothing while the user name is empty.
        if (m_ok->isEnabled())
            accept();
        return;
    case Qt::Key_Escape:
        finish(false);
        return;
    default:
        SkinnedWindow::keyPressEvent(event);
    }
}

// An empty password is never taken: the user is told and the dialog stays open.
void LoginDialog::accept()
{
    // The inputs stay disabled while the fields are checked and the warning shows. After a
    // successful check they remain disabled until run() hides the dialog.
    setInputEnabled(false);
    if (!m_userNameEdit->text().isEmpty() && !m_passwordEdit->text().isEmpty()) {
        m_userName = m_userNameEdit->text();
        m_password = m_passwordEdit->text();
        finish(true);
        return;
    }
    m_popups.showWarning(
        base::kApplicationName,
        m_texts.LookupText(u"UI_PopupMessage", u"str5", QString::fromUtf16(kEnterBothText)));
    setInputEnabled(true);
    // setInputEnabled(true) enabled OK unconditionally, so the user-name rule is applied again.
    m_ok->setEnabled(!m_userNameEdit->text().isEmpty());
}

void LoginDialog::finish(bool accepted)
{
    m_result = accepted;
    if (m_loop)
        m_loop->quit();
}

void LoginDialog::setInputEnabled(bool enabled)
{
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_userNameEdit, m_passwordEdit, m_ok, m_cancel})
        widget->setEnabled(enabled);
}

void LoginDialogPrompt::attach(const ui::SkinResources& skin, const base::TextLookup& texts,
                               base::PopupPresenter& popups)
{
    m_skin = &skin;
    m_texts = &texts;
    m_popups = &popups;
}

bool LoginDialogPrompt::ask(QString& userName, QString& password)
{
    // Only m_skin is checked because attach() sets all three pointers together.
    if (!m_skin)
        return false;
    // No owner is passed, so the dialog centres on whichever window is active. It is destroyed
    // when ask() returns.
    LoginDialog dialog(*m_skin, *m_texts, *m_popups);
    if (!dialog.run())
        return false;
    // The caller's strings are written only on OK; on false they keep their old values.
    userName = dialog.userName();
    password = dialog.password();
    return true;
}

} // namespace pages
