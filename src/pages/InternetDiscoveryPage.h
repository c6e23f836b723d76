#pragma once

#include "ui/PageFrame.h"

class QComboBox;
class QLineEdit;

namespace app {
class WizardSession;
}

namespace ui {
class CProgressBarPage;
class CTransparentCheckBox;
} // namespace ui

namespace pages {

// The internet discovery page: the camera's name under the discovery service's domain,
// with the address it gives. The name box takes only the characters a name may hold (the
// flow undoes any other); Next registers the name, Skip leaves it as it is. The refresh
// time list, the enable box and Check are kept but never shown.
class InternetDiscoveryPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    InternetDiscoveryPage(const ui::SkinResources& skin, app::WizardSession& session);

    QLineEdit& nameEdit() { return *m_nameEdit; }
    QLineEdit& previewEdit() { return *m_preview; }
    ui::CfkPicture& skipButton() { return *m_skip; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLabelTexts();
    void applyControlPlaces();
    void fillRefreshTimes();
    void showFieldsOfFlow();
    void showPreview();
    void onNameEdited(const QString& typed);
    void onEnableClicked();
    void applyEnableState();
    void next();
    void onBusyChanged(bool busy);

    app::WizardSession& m_session;
    ui::CfkPicture* m_model;
    ui::CfkPicture* m_description;
    ui::CfkPicture* m_nameLabel;
    QLineEdit* m_nameEdit;
    ui::CfkPicture* m_domainSuffix;
    ui::CfkPicture* m_refreshLabel;
    QComboBox* m_refreshTimes;
    ui::CTransparentCheckBox* m_enable;
    QLineEdit* m_preview;
    ui::CfkPicture* m_previewDescription;
    ui::CfkPicture* m_skip;
    ui::CfkPicture* m_check;
    ui::CProgressBarPage* m_progress;
};

} // namespace pages
