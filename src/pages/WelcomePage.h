#pragma once

#include "ui/PageFrame.h"
#include "ui/StyleLookup.h"

namespace app {
class WizardSession;
}

namespace ui {
class CODrawCombo;
class CTransparentCheckBox;
} // namespace ui

namespace pages {

// The first page: greeting, the language list, the box that skips the hardware guide and
// Start. Its texts are read again on each showing and after a language change.
class WelcomePage final : public ui::PageFrame
{
    Q_OBJECT

public:
    WelcomePage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CODrawCombo& languageList() { return *m_languages; }
    ui::CTransparentCheckBox& skipCheckBox() { return *m_skip; }
    ui::CfkPicture& startButton() { return *m_start; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    void applyLabelTexts();
    void fillLanguageList();
    void selectCurrentLanguage();
    void onLanguageSelected(int row);

    app::WizardSession& m_session;
    ui::CfkPicture* m_thanks;
    ui::CfkPicture* m_beforeConnecting;
    ui::CfkPicture* m_productName;
    ui::CfkPicture* m_adapterKind;
    ui::CfkPicture* m_adapterModel;
    ui::CfkPicture* m_adapterBand;
    ui::CfkPicture* m_languageLabel;
    ui::CODrawCombo* m_languages;
    ui::CTransparentCheckBox* m_skip;
    ui::CfkPicture* m_start;
    ui::CfkPicture* m_userGuide;
    ui::CfkPicture* m_diagnostic;
};

} // namespace pages
