/*
 * Shows the cameras of an imported camera settings file as the session planned them, and starts
 * the mass deployment run on them. One page serves both configure and firmware upgrade.
 * upgrading() asks the task selection flow anew wherever the title, description, firmware
 * controls, skipped count or Next depend on it. The rows are copied from the session's planned
 * rows into the page's own model on each showing, after an import and when a busy phase ends while
 * the page is visible. During a run, the session's progress and upload signals update a floating
 * progress window and each row's passing state. Busy changes lock the controls, and Next is
 * recomputed from busy, runnable rows and firmware readiness.
 */
#include "pages/batch/ImportCameraPage.h"

#include "app/rules/BatchFileFilters.h"
#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "batch/UploadProgressTexts.h"
#include "pages/batch/AddressOnClick.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CMyListCtrl.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTextProgressPage.h"

#include <QComboBox>
#include <QLineEdit>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("ImportCameraPage.Style");
constexpr unsigned int kBackground = 10027;
// A whole MAC in its column; together they fill the list beside its vertical scroll bar.
constexpr int kColumnWidths[app::BatchListModel::ColumnCount] = {40, 120, 128, 108, 86, 132, 0};
constexpr char kConfigureDescription[] =
    "The cameras of the file that were found on the network (Active) are configured with the "
    "file's settings when you click Next.";
constexpr char kUpgradeDescription[] =
    "The cameras of the file that were found on the network (Active) receive the firmware "
    "image of their model when you click Next.";
constexpr ui::ChromeText kConfigureTitle = {"ConfigureCameraTitleLabel", "Configure Cameras"};
constexpr ui::ChromeText kUpgradeTitle = {"UpgradeFirmwareTitleLabel", "Upgrade Firmware"};

} // namespace

// The title starts as the configure title. applyTexts switches it to the upgrade title when the
// flow's task is Upgrade.
ImportCameraPage::ImportCameraPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(
          skin, session.texts(), kStyleSection, kBackground,
          {.title = kConfigureTitle, .versionText = session.application().productVersionText()}),
      m_session(session), m_rows(session.texts(), QStringLiteral("ImportCameraPage")),
      m_description(new ui::CfkPicture(skin, this)), m_fileLabel(new ui::CfkPicture(skin, this)),
      m_fileEdit(new QLineEdit(this)), m_browse(new ui::CfkPicture(skin, this)),
      m_list(new ui::CMyListCtrl(skin, m_rows, this)), m_modelLabel(new ui::CfkPicture(skin, this)),
      m_modelCombo(new QComboBox(this)), m_imageEdit(new QLineEdit(this)),
      m_imageBrowse(new ui::CfkPicture(skin, this)), m_firmwareHint(new ui::CfkPicture(skin, this)),
      m_skipped(new ui::CfkPicture(skin, this)), m_progress(new ui::CTextProgressPage(skin, this)),
      m_planning(new ui::CProgressBarPage(skin, this))
{
    // The three fields share one look. Both edits are read-only, so their paths change only
    // through browseFile, browseImage and refresh.
    for (QWidget* field : std::initializer_list<QWidget*>{m_fileEdit, m_imageEdit, m_modelCombo})
        applyFieldLook(*field);
    m_fileEdit->setReadOnly(true);
    m_imageEdit->setReadOnly(true);
    for (int column = 0; column < app::BatchListModel::ColumnCount; ++column)
        m_list->header().resizeSection(column, kColumnWidths[column]);
    // The State cell's tooltip tells the plan of a row: no column of its own here.
    m_list->setColumnHidden(app::BatchListModel::DetailsColumn, true);
    // Both windows start hidden. next() shows the progress window, and it is hidden when the job
    // finishes or the start fails. m_planning follows the session.
    m_progress->hide();
    m_planning->hide();
    applyTexts();
    setTabChain({m_fileEdit, m_browse, m_list, m_modelCombo, m_imageEdit, m_imageBrowse});
    // Without a row to run, the file to choose.
    setOpeningControls({&nextButton(), m_browse});

    connect(m_browse, &ui::CfkPicture::clicked, this, &ImportCameraPage::browseFile);
    connect(m_imageBrowse, &ui::CfkPicture::clicked, this, &ImportCameraPage::browseImage);
    connect(m_modelCombo, &QComboBox::currentIndexChanged, this,
            &ImportCameraPage::refreshFirmware);
    connect(&nextButton(), &ui::CfkPicture::clicked, this, &ImportCameraPage::next);
    copyAddressOnClick(*m_list, session);
    connect(&backButton(), &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click back button on import camera page.\r\n");
        m_session.back(app::PageId::ImportCamera);
    });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on import camera page.\r\n"); });
    connect(&session, &app::WizardSession::progress, this, &ImportCameraPage::showProgress);
    // During an upload, the camera's row gets the uploading text for its percent. When the upload
    // ends, the passing text is cleared with an empty string. Both also refresh the progress
    // window's text.
    connect(&session, &app::WizardSession::uploadProgress, this,
            [this](const QString& mac, int percent) {
                m_rows.setPassingState(mac, batch::uploadingStateText(texts(), percent));
                showProgress();
            });
    connect(&session, &app::WizardSession::uploadEnded, this, [this](const QString& mac) {
        m_rows.setPassingState(mac, QString());
        showProgress();
    });
    // The progress window is hidden on the session's jobFinished signal.
    connect(&session, &app::WizardSession::jobFinished, m_progress, &QWidget::hide);
    connect(&session, &app::WizardSession::busyChanged, this, &ImportCameraPage::onBusyChanged);
    // The waiting window of this page's waits: the plan made after an import.
    m_planning->follow(session);
}

// The task is read from the flow on each call, not stored, so the page follows whatever the flow
// last chose.
bool ImportCameraPage::upgrading() const
{
    return m_session.selectBatchPage().importTask() == app::BatchTask::Upgrade;
}

void ImportCameraPage::applyTexts()
{
    // The title is set before the frame's own pass, so that pass already sees the chosen title.
    chrome().setTitle(upgrading() ? kUpgradeTitle : kConfigureTitle);
    PageFrame::applyTexts();
    const ui::StyleRecord description =
        upgrading() ? style("UpgradeFirmwareDescriptionLabel", kUpgradeDescription)
                    : style("ConfigureCameraDescriptionLabel", kConfigureDescription);
    m_description->setLook(labelLook(description, ui::palette::kPrimaryText, true));
    m_fileLabel->setLook(
        labelLook(style("FileLabel", "Import File:"), ui::palette::kPrimaryText, false));
    // The file edit takes the label's current text as its name.
    nameField(*m_fileEdit, m_fileLabel->look().style.text);
    placeControl(*m_fileEdit, style("FileEdit", ""));
    m_browse->setLook(smallButtonLook(style("BrowserButton", "...")));
    const ui::StyleRecord list = style("CameraList", "Cameras in the file");
    m_list->setGeometry(list.rect);
    m_list->setAccessibleName(list.text);
    // The firmware controls are laid out even for configure. Whether they show is decided in
    // refresh.
    applyFirmwareTexts();
    m_skipped->setLook(
        labelLook(style("PlanSkippedLabel", ""), ui::palette::kSecondaryText, false));
}

void ImportCameraPage::applyFirmwareTexts()
{
    m_modelLabel->setLook(
        labelLook(style("FirmwareModelLabel", "Firmware for:"), ui::palette::kPrimaryText, false));
    placeControl(*m_modelCombo, style("FirmwareModelCombo", ""));
    placeControl(*m_imageEdit, style("FirmwareImageEdit", ""));
    // The model and its image sit right of the one label.
    for (QWidget* field : std::initializer_list<QWidget*>{m_modelCombo, m_imageEdit})
        nameField(*field, m_modelLabel->look().style.text);
    m_imageBrowse->setLook(smallButtonLook(style("FirmwareBrowserButton", "...")));
    m_firmwareHint->setLook(
        labelLook(style("FirmwareHintLabel", ""), ui::palette::kSecondaryText, false));
}

// The page shows the rows of the last import and, for an upgrade, the images chosen so far.
void ImportCameraPage::refresh()
{
    // The path shown is the session's last imported file.
    m_fileEdit->setText(m_session.importedFile());
    refreshRows();
    // The blocker keeps currentIndexChanged from calling refreshFirmware on every clear and add.
    // refreshFirmware runs once at the end instead.
    const QSignalBlocker quiet(m_modelCombo);
    m_modelCombo->clear();
    // The file's models come first and "All other models" last, so the last index always stands
    // for the others. For example, models A and B give a count of 3, and index 2 means the others.
    m_modelCombo->addItems(m_session.firmwareChoice().models());
    m_modelCombo->addItem(texts().LookupText(u"ImportCameraPage", u"OtherModels",
                                             QStringLiteral("All other models")));
    // The firmware controls show only for an upgrade.
    for (QWidget* firmware : std::initializer_list<QWidget*>{
             m_modelLabel, m_modelCombo, m_imageEdit, m_imageBrowse, m_firmwareHint})
        firmware->setVisible(upgrading());
    refreshFirmware();
}

// The rows as planned, and how many cameras the run leaves out.
void ImportCameraPage::refreshRows()
{
    m_rows.setRows(app::batchListRows(m_session.massDeployment().plannedRows()));
    ui::StyleRecord skipped = style("PlanSkippedLabel", "");
    // The text telling how many cameras the run leaves out comes from the session. It shows only
    // for configure.
    skipped.text = m_session.massDeployment().skippedText();
    m_skipped->setLook(labelLook(skipped, ui::palette::kSecondaryText, false));
    m_skipped->setVisible(!upgrading());
    refreshNext();
}

// The chosen image of the model in the combo box; the last entry stands for the others.
void ImportCameraPage::refreshFirmware()
{
    const app::FirmwareChoice& choice = m_session.firmwareChoice();
    const int index = m_modelCombo->currentIndex();
    // With models A and B, index 2 of count 3 shows the default image. Index 0 shows the image
    // chosen for "A", or an empty text if none has been chosen yet.
    const bool otherModels = index == m_modelCombo->count() - 1;
    m_imageEdit->setText(otherModels
                             ? choice.images().defaultImage
                             : choice.images().byModel.value(m_modelCombo->itemText(index)));
    ui::StyleRecord hint = style("FirmwareHintLabel", "");
    // The hint text is whatever reason the firmware choice gives for a missing image.
    hint.text = choice.missingImageReason();
    m_firmwareHint->setLook(labelLook(hint, ui::palette::kSecondaryText, false));
    refreshNext();
}

void ImportCameraPage::browseFile()
{
    base::DebugLog(2, "Lumeris::Click browser button on import camera page.\r\n");
    const std::optional<QString> path =
        m_session.presenters().files.openFile(app::cameraSettingsFileFilter(texts()));
    // A cancelled dialog does nothing. After an import, the page refreshes unless the session
    // answered kBusy, so a failed import refreshes too.
    if (path && m_session.importSettingsFile(*path) != base::result::kBusy)
        refresh();
}

void ImportCameraPage::browseImage()
{
    const std::optional<QString> path =
        m_session.presenters().files.openFile(app::firmwareImageFileFilter(texts()));
    if (!path)
        return;
    app::FirmwareChoice& choice = m_session.firmwareChoice();
    // The last combo entry sets the default image; any other entry sets the image of the model
    // shown.
    if (m_modelCombo->currentIndex() == m_modelCombo->count() - 1)
        choice.chooseDefaultImage(*path);
    else
        choice.chooseImage(m_modelCombo->currentText(), *path);
    // The rows' plans now name the firmware; the rows follow once the flow has ended.
    m_session.planMassDeployment(batch::BatchEngine::Mode::Upgrade, choice.images());
    refreshFirmware();
}

void ImportCameraPage::next()
{
    base::DebugLog(2, "Lumeris::Click next button on import camera page.\r\n");
    // The run's mode follows the flow's task.
    const batch::BatchEngine::Mode mode =
        upgrading() ? batch::BatchEngine::Mode::Upgrade : batch::BatchEngine::Mode::Configure;
    // The status text is cleared first, so the window does not open with the last run's text.
    m_progress->setStatusText(QString());
    placeProgressWindow();
    m_progress->show();
    // Any result other than CONNECTION_SUCCESS hides the window at once. After a successful start,
    // jobFinished hides it.
    if (m_session.startMassDeployment(mode, m_session.firmwareChoice().images()) !=
        base::result::CONNECTION_SUCCESS)
        m_progress->hide();
}

// Over Back and Next, which the run locks, right-aligned with Next: the list and its header
// stay in sight while the cameras' states change.
void ImportCameraPage::placeProgressWindow()
{
    // Back and Next are joined into one rect in page coordinates. The window is centred on their
    // vertical middle, with its right edge on Next's right. For example, a 300-pixel window and a
    // button right edge of 600 give a centre x of 450 and a window spanning x 301 to 600.
    const QRect buttons = backButton().geometry().united(nextButton().geometry());
    QRect placed(QPoint(), m_progress->size());
    placed.moveCenter(QPoint(buttons.right() - placed.width() / 2, buttons.center().y()));
    // The point is mapped to global coordinates before the move.
    m_progress->move(mapToGlobal(placed.topLeft()));
}

void ImportCameraPage::showProgress()
{
    m_progress->setStatusText(m_session.massDeployment().progressText());
}

void ImportCameraPage::onBusyChanged(bool busy)
{
    // Next is left out here because refreshNext decides it from busy, the rows and the firmware.
    for (QWidget* control : std::initializer_list<QWidget*>{m_browse, m_list, m_modelCombo,
                                                            m_imageBrowse, &backButton()})
        control->setEnabled(!busy);
    // The page comes to the front while the task selection's flow still imports and plans:
    // the rows follow, and Next takes the focus once it can.
    if (!busy && isVisible()) {
        refreshRows();
        nextButton().setFocus();
    } else {
        refreshNext();
    }
}

// Next needs a row the run takes and, for an upgrade, an image for each camera.
void ImportCameraPage::refreshNext()
{
    // All three conditions must hold. For configure, the firmware check is skipped.
    nextButton().setEnabled(!m_session.isBusy() && m_session.massDeployment().hasRowToRun() &&
                            (!upgrading() || m_session.firmwareChoice().isReady()));
}

void ImportCameraPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // The rows are loaded before the opening control is focused, so Next's state is already
    // decided.
    refresh();
    focusOpeningControl(); // Next follows the rows just shown
}

} // namespace pages
