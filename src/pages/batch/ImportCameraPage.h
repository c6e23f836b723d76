#pragma once

#include "app/models/BatchListModel.h"
#include "ui/PageFrame.h"

class QComboBox;
class QLineEdit;

namespace app {
class WizardSession;
}

namespace ui {
class CMyListCtrl;
class CProgressBarPage;
class CTextProgressPage;
} // namespace ui

namespace pages {

// The Mass Deployment import page: the camera settings file and its cameras (Active when
// found on the network, or the problems that keep a row from the run, with the run's plan
// of the row as the State cell's tooltip) and how many cameras the run leaves out, for an
// upgrade the firmware image of each model in the file (and one for the others), Back, and
// Next, which runs the task on the rows without problems. While the plan is made the
// spinner shows; while the run goes on the progress window shows over the page's Back and
// Next, clear of the list, and only Exit stays usable.
class ImportCameraPage final : public ui::PageFrame
{
    Q_OBJECT

public:
    ImportCameraPage(const ui::SkinResources& skin, app::WizardSession& session);

    ui::CMyListCtrl& cameraList() { return *m_list; }
    QLineEdit& fileEdit() { return *m_fileEdit; }
    ui::CfkPicture& browseButton() { return *m_browse; }
    QComboBox& modelCombo() { return *m_modelCombo; }
    QLineEdit& imageEdit() { return *m_imageEdit; }
    ui::CfkPicture& imageBrowseButton() { return *m_imageBrowse; }
    ui::CfkPicture& firmwareHint() { return *m_firmwareHint; }
    ui::CfkPicture& skippedLabel() { return *m_skipped; }
    ui::CTextProgressPage& progressWindow() { return *m_progress; }
    ui::CProgressBarPage& planningWindow() { return *m_planning; }

protected:
    void applyTexts() override;
    void showEvent(QShowEvent* event) override;

private:
    bool upgrading() const;
    void applyFirmwareTexts();
    void refresh();
    void refreshRows();
    void refreshFirmware();
    void browseFile();
    void browseImage();
    void next();
    void placeProgressWindow();
    void showProgress();
    void onBusyChanged(bool busy);
    void refreshNext();

    app::WizardSession& m_session;
    app::BatchListModel m_rows;
    ui::CfkPicture* m_description;
    ui::CfkPicture* m_fileLabel;
    QLineEdit* m_fileEdit;
    ui::CfkPicture* m_browse;
    ui::CMyListCtrl* m_list;
    ui::CfkPicture* m_modelLabel;
    QComboBox* m_modelCombo;
    QLineEdit* m_imageEdit;
    ui::CfkPicture* m_imageBrowse;
    ui::CfkPicture* m_firmwareHint;
    ui::CfkPicture* m_skipped;
    ui::CTextProgressPage* m_progress;
    ui::CProgressBarPage* m_planning;
};

} // namespace pages
