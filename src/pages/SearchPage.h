#pragma once

#include "ui/PageFrame.h"

namespace app {
class WizardSession;
}

namespace ui {
class CfkPicture;
class CMyListCtrl;
class CProgressBarPage;
class CTransparentStatic;
} // namespace ui

namespace pages {

// The page on which the user finds the cameras, picks one and goes on with it. The list
// shows the session's cameras as they are found; Search, Next and a double click run the
// session's verbs, which decide the page that follows. While a flow runs the list and the
// buttons are disabled (Exit stays usable) and the waiting window shows over the page.
class SearchPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    SearchPage(const ui::SkinResources& skin, app::WizardSession& session,
               QWidget* parent = nullptr);

    ui::CMyListCtrl& cameraList() { return *m_list; }
    ui::CfkPicture& searchButton() { return *m_search; }
    ui::CProgressBarPage& progressWindow() { return *m_progress; }
    // The MAC of the selected row; empty without a selection.
    QString selectedMac() const;

protected:
    void applyTexts() override;

private:
    void applyLabelTexts(const QString& languageFile);
    void search();
    void next();
    void back();
    void onDoubleClick();
    void onSelectionChanged();
    void onBusyChanged(bool busy);
    void refreshNext();
    void showNextHint(bool shown);

    app::WizardSession& m_session;
    ui::CTransparentStatic* m_product;
    ui::CTransparentStatic* m_description;
    ui::CMyListCtrl* m_list;
    ui::CfkPicture* m_search;
    ui::CProgressBarPage* m_progress;
};

} // namespace pages
