#pragma once

#include "app/SelectBatchPageFlow.h"
#include "ui/PageFrame.h"

namespace app {
class WizardSession;
}

namespace ui {
class CTransparentRadioButton;
}

namespace pages {

// The Mass Deployment task selection page: configure cameras from a file, edit the
// cameras' settings in a file, or upgrade their firmware, with Back and Next. It searches
// for the cameras on the network whenever it comes to the front.
class SelectBatchPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    SelectBatchPage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CTransparentRadioButton& radio(app::BatchTask task);
    ui::CfkPicture& backButton() { return *m_back; }
    ui::CfkPicture& nextButton() { return *m_next; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyRadioTexts();
    app::BatchTask checkedTask() const;
    void setActionsEnabled(bool enabled);

    app::WizardSession& m_session;
    ui::CfkPicture* m_title;
    ui::CfkPicture* m_description;
    ui::CTransparentRadioButton* m_configure;
    ui::CTransparentRadioButton* m_export;
    ui::CTransparentRadioButton* m_upgrade;
    ui::CfkPicture* m_version;
    ui::CfkPicture* m_copyright;
    ui::CfkPicture* m_back;
    ui::CfkPicture* m_next;
};

} // namespace pages
