#pragma once

#include "http/MsnAccount.h"
#include "ui/PageFrame.h"

#include <array>

class QComboBox;
class QLineEdit;

namespace app {
class WizardSession;
struct MsnPageTexts;
} // namespace app

namespace ui {
class CProgressBarPage;
class CTransparentCheckBox;
class ValidityMark;
} // namespace ui

namespace pages {

// The MSN notification page: a line on what the settings do, the camera's own MSN account and the
// buddies it notifies, each address with a mark that tells whether it is acceptable. Next sends
// them, Skip leaves them as they are; "Start MSN instantly." also makes stream 2 the notification's
// stream. Buddies 3 to 5 and the buddy selector are kept but never shown.
class MsnSettingPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    static constexpr int kBuddyCount = http::MsnAccount::kBuddyCount;
    static constexpr int kShownBuddyCount = 2; // buddies 1 and 2

    MsnSettingPage(const ui::SkinResources& skin, app::WizardSession& session);

    QLineEdit& accountEdit() { return *m_account; }
    QLineEdit& passwordEdit() { return *m_password; }
    QLineEdit& friendlyNameEdit() { return *m_friendlyName; }
    // Buddy 1 to 5.
    QLineEdit& buddyEdit(int number) { return *m_buddies.at(number - 1); }
    ui::ValidityMark& accountMark() { return *m_accountMark; }
    // Buddy 1 or 2.
    ui::ValidityMark& buddyMark(int number) { return *m_buddyMarks.at(number - 1); }
    ui::CTransparentCheckBox& startInstantlyBox() { return *m_startInstantly; }
    ui::CfkPicture& skipButton() { return *m_skip; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLabelTexts();
    void applyFieldPlaces();
    void showFieldsOfFlow();
    void showTexts(const app::MsnPageTexts& texts);
    void connectMarks();
    app::MsnPageTexts enteredTexts() const;
    void next();
    void onBusyChanged(bool busy);

    app::WizardSession& m_session;
    ui::CfkPicture* m_description;
    ui::CfkPicture* m_accountLabel;
    ui::CfkPicture* m_passwordLabel;
    ui::CfkPicture* m_friendlyNameLabel;
    std::array<ui::CfkPicture*, kShownBuddyCount> m_buddyLabels{};
    QLineEdit* m_account;
    QLineEdit* m_password;
    QLineEdit* m_friendlyName;
    std::array<QLineEdit*, kBuddyCount> m_buddies{};
    ui::CTransparentCheckBox* m_startInstantly;
    ui::ValidityMark* m_accountMark;
    std::array<ui::ValidityMark*, kShownBuddyCount> m_buddyMarks{};
    ui::ValidityMark* m_selectedBuddyMark;
    ui::CfkPicture* m_buddyTitle;
    ui::CfkPicture* m_buddyNumberLabel;
    ui::CfkPicture* m_buddyAccountLabel;
    QComboBox* m_buddySelector;
    ui::CfkPicture* m_skip;
    ui::CProgressBarPage* m_progress;
};

} // namespace pages
