#pragma once

#include "app/flows/SelectBatchPageFlow.h"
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

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyRadioTexts();
    app::BatchTask checkedTask() const;
    void setActionsEnabled(bool enabled);

    app::WizardSession& m_session;
    ui::CfkPicture* m_description;
    ui::CTransparentRadioButton* m_configure;
    ui::CTransparentRadioButton* m_export;
    ui::CTransparentRadioButton* m_upgrade;
};

} // namespace pages
