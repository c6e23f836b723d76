#pragma once

#include "app/controller/LoginPrompt.h"
#include "ui/SkinnedWindow.h"

#include <optional>

class QEventLoop;
class QLineEdit;

namespace base {
class PopupPresenter;
class TextLookup;
} // namespace base

namespace ui {
class CfkPicture;
class CTransparentStatic;
} // namespace ui

namespace pages {

// The dialog that asks for a camera's user name and password after the camera refused the
// current ones. OK (and Enter) takes them only when both are given, otherwise it says so
// and stays open; Cancel and Escape close it without a login. OK stays disabled while the
// user name is empty.
class LoginDialog final : public ui::SkinnedWindow
{
    Q_OBJECT

public:
    static constexpr QSize kSize{400, 235};
    static constexpr int kCornerDiameter = 26;

    LoginDialog(const ui::SkinResources& skin, const base::TextLookup& texts,
                base::PopupPresenter& popups, QWidget* owner = nullptr);

    // Shows the dialog centred on its owner and waits until it closes; true on OK.
    bool run();
    QString userName() const { return m_userName; }
    QString password() const { return m_password; }

    QLineEdit& userNameEdit() { return *m_userNameEdit; }
    QLineEdit& passwordEdit() { return *m_passwordEdit; }
    ui::CfkPicture& okButton() { return *m_ok; }
    ui::CfkPicture& cancelButton() { return *m_cancel; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyTexts();
    void accept();
    void finish(bool accepted);
    void setInputEnabled(bool enabled);

    const base::TextLookup& m_texts;
    base::PopupPresenter& m_popups;
    QWidget* m_owner;
    ui::CTransparentStatic* m_heading;
    ui::CTransparentStatic* m_userNameLabel;
    ui::CTransparentStatic* m_passwordLabel;
    QLineEdit* m_userNameEdit;
    QLineEdit* m_passwordEdit;
    ui::CfkPicture* m_ok;
    ui::CfkPicture* m_cancel;
    QString m_userName;
    QString m_password;
    std::optional<bool> m_result;
    QEventLoop* m_loop = nullptr; // while run() waits
};

// The window's login prompt: a LoginDialog over the page in front. It can ask once the
// skin and texts exist (after the session is built); before that it cancels.
class LoginDialogPrompt final : public app::LoginPrompt
{
public:
    void attach(const ui::SkinResources& skin, const base::TextLookup& texts,
                base::PopupPresenter& popups);
    bool ask(QString& userName, QString& password) override;

private:
    const ui::SkinResources* m_skin = nullptr;
    const base::TextLookup* m_texts = nullptr;
    base::PopupPresenter* m_popups = nullptr;
};

} // namespace pages
