#pragma once

#include "app/startup/ApplicationState.h"
#include "ui/PageFrame.h"
#include "ui/StyleLookup.h"

namespace app {
class WizardSession;
}

namespace ui {
class CTransparentRadioButton;
}

namespace pages {

// The mode page: Simple, Professional or (when the machine offers it) Mass Deployment,
// with a title, a description of the choices, Back and Next.
class SelectModePage final : public ui::PageFrame
{
    Q_OBJECT

public:
    SelectModePage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CTransparentRadioButton& radio(app::WizardMode mode);
    ui::CfkPicture& descriptionLabel() { return *m_description; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    QString descriptionText() const;
    void applyRadioTexts();
    app::WizardMode checkedChoice() const;

    app::WizardSession& m_session;
    ui::CfkPicture* m_description;
    ui::CTransparentRadioButton* m_simple;
    ui::CTransparentRadioButton* m_professional;
    ui::CTransparentRadioButton* m_massDeployment;
};

} // namespace pages
