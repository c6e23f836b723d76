/*
 * Shows the outcome of a mass deployment run and what can be done with it. On each showing, the
 * session's result rows are loaded into the page's own list model. The first row with details text
 * is then selected, and the selected row's cause is written into the label under the list. The
 * label is redrawn on every selection change and on every reset or change of the row model, so it
 * follows the rows. The recorder button is driven by a one-second timer that checks the session
 * until the recorder is installed; hiding the page stops it. Button clicks log and hand off to the
 * session, and Finish emits closeRequested.
 */
#include "pages/batch/BatchResultPage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "base/TextLookup.h"
#include "pages/batch/AddressOnClick.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CHeaderCtrlEx.h"
#include "ui/CMyListCtrl.h"

#include <QItemSelectionModel>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("BatchResultPage.Style");
constexpr unsigned int kBackground = 10027;
// A whole MAC in its column; together they fill the list beside its vertical scroll bar. The
// details show in full under the list, not in a column.
constexpr int kColumnWidths[app::BatchListModel::ColumnCount] = {32, 120, 128, 106, 86, 142, 0};
constexpr char kDescription[] =
    "The run has ended. The cameras that succeeded can be added to Vidarium or saved in a "
    "file for it.";

} // namespace

// The frame gets a title and Finish as its next button with the primary look. The page owns its
// row model by value. It is declared before m_list in the class, so it already exists when the
// list is built on it here.
BatchResultPage::BatchResultPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground,
                {.title = {"TitleLabel", "Mass Deployment Result"},
                 .versionKey = nullptr,
                 .copyright = {},
                 .back = {},
                 .next = {"FinishButton", "Finish", ui::FooterButton::Look::Primary}}),
      m_session(session), m_rows(session.texts(), QStringLiteral("BatchResultPage")),
      m_description(new ui::CfkPicture(skin, this)),
      m_list(new ui::CMyListCtrl(skin, m_rows, this)), m_details(new ui::CfkPicture(skin, this)),
      m_recorder(new ui::CfkPicture(skin, this)), m_saveAs(new ui::CfkPicture(skin, this)),
      m_retry(new ui::CfkPicture(skin, this))
{
    // Widths are set in column order from the table. The details column gets 0 and is also hidden
    // just below.
    for (int column = 0; column < app::BatchListModel::ColumnCount; ++column)
        m_list->header().resizeSection(column, kColumnWidths[column]);
    // The details text is shown under the list by showSelectedCause, not in a column.
    // selectFirstFailure still reads this column from the model.
    m_list->setColumnHidden(app::BatchListModel::DetailsColumn, true);
    // Runs before the signals are connected. It ends in showSelectedCause, which reads the list's
    // selection model, so m_list must already be built.
    applyTexts();
    setTabChain({m_list, m_recorder, m_retry, m_saveAs});
    setOpeningControls({&finishButton()});
    // Only the interval is set here. refreshRecorder starts the timer, and only while the recorder
    // is missing.
    m_recorderPoll.setInterval(kRecorderPollMs);
    connect(&m_recorderPoll, &QTimer::timeout, this, &BatchResultPage::refreshRecorder);
    connect(m_recorder, &ui::CfkPicture::clicked, this, &BatchResultPage::handOverToRecorder);
    connect(m_saveAs, &ui::CfkPicture::clicked, this, &BatchResultPage::saveAs);
    // The session writes the settings file of the rows to run again. showEvent enables this button
    // only while that set is non-empty.
    connect(m_retry, &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click save failed cameras button on batch result page.\r\n");
        m_session.saveRetryFileAs();
    });
    // Finish only logs and asks the owner to close through closeRequested.
    connect(&finishButton(), &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click finish button on batch result page.\r\n");
        Q_EMIT closeRequested();
    });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on batch result page.\r\n"); });
    // A double click opens the clicked camera's web page, keyed by its MAC role.
    connect(m_list, &QAbstractItemView::doubleClicked, this, &BatchResultPage::openWebPage);
    // A selection change, a reset of the rows and a change of row data each redraw the details
    // label, so it does not keep the text of a row that was replaced or changed.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BatchResultPage::showSelectedCause);
    connect(&m_rows, &QAbstractItemModel::modelReset, this, &BatchResultPage::showSelectedCause);
    connect(&m_rows, &QAbstractItemModel::dataChanged, this, &BatchResultPage::showSelectedCause);
    copyAddressOnClick(*m_list, session);
}

// Called from the constructor and as the PageFrame override, with the frame's part first. Every
// look is rebuilt from the page's style records.
void BatchResultPage::applyTexts()
{
    PageFrame::applyTexts();
    m_description->setLook(
        labelLook(style("DescriptionLabel", kDescription), ui::palette::kPrimaryText, true));
    // The list's place and its accessible name both come from one style record, whose text
    // defaults to "Results".
    const ui::StyleRecord list = style("CameraList", "Results");
    m_list->setGeometry(list.rect);
    m_list->setAccessibleName(list.text);
    // The details label is rebuilt too, so its place follows the current DetailsLabel style.
    showSelectedCause();
    m_recorder->setLook(wideButtonLook(style("VidariumButton", "Vidarium")));
    m_saveAs->setLook(backButtonLook(style("SaveAsButton", "Save as...")));
    m_retry->setLook(backButtonLook(style("RetryButton", "Save failed cameras...")));
}

// The rows and the recorder button are decided anew on each showing.
void BatchResultPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // The rows are rebuilt from the session's current results on each showing, so a later run
    // shows its own rows.
    m_rows.setRows(app::batchListRows(m_session.massDeployment().resultRows()));
    // Runs after the new rows are in the model. If no row has details text, nothing is selected
    // here.
    selectFirstFailure();
    // Retry is enabled only when the session has at least one row to run again.
    m_retry->setEnabled(!m_session.massDeployment().rowsToRetry().isEmpty());
    refreshRecorder();
}

void BatchResultPage::hideEvent(QHideEvent* event)
{
    m_recorderPoll.stop();
    PageFrame::hideEvent(event);
}

// Until the recorder is found the button stays disabled and the check repeats every second.
void BatchResultPage::refreshRecorder()
{
    // The timer is stopped once the recorder is found. If the recorder is missing, the timer is
    // started only if it is not already running. QTimer::start on a running timer would restart
    // its one-second countdown.
    const bool installed = m_session.recorderInstalled();
    m_recorder->setEnabled(installed);
    if (installed)
        m_recorderPoll.stop();
    else if (!m_recorderPoll.isActive())
        m_recorderPoll.start();
}

void BatchResultPage::saveAs()
{
    base::DebugLog(2, "Lumeris::Click save as button on batch result page.\r\n");
    // The session writes the site list or site file of the cameras that succeeded.
    m_session.saveSitesAs();
}

void BatchResultPage::handOverToRecorder()
{
    base::DebugLog(2, "Lumeris::Click Vidarium button on batch result page.\r\n");
    // The session returns no value when there is nothing to report, and then nothing is shown.
    // Only a returned result is passed to the finish pages.
    if (const std::optional<recorder::RecorderExportResult> result =
            m_session.handOverSucceededCameras())
        m_session.finishPages().reportHandOver(*result);
}

// The first camera that says why it failed is selected, so that its cause shows at once.
void BatchResultPage::selectFirstFailure()
{
    // Reads the model the list shows, which is m_rows. The first row from the top with non-empty
    // details text is selected, and the search ends there. An empty model selects nothing.
    const QAbstractItemModel& shown = *m_list->model();
    for (int row = 0; row < shown.rowCount(); ++row) {
        if (!shown.index(row, app::BatchListModel::DetailsColumn).data().toString().isEmpty()) {
            m_list->selectRow(row);
            return;
        }
    }
}

// The selected camera's state and why, wrapped over the line's width; empty without a
// selection.
void BatchResultPage::showSelectedCause()
{
    // A fresh style record each call keeps the label's place and look on the DetailsLabel style;
    // only its text is replaced.
    ui::StyleRecord details = style("DetailsLabel", "");
    const QModelIndexList selected = m_list->selectionModel()->selectedRows();
    // Only the first selected row counts. Its cause comes from CauseRole, not from the hidden
    // details column.
    details.text = selected.isEmpty()
                       ? QString()
                       : selected.first().data(app::BatchListModel::CauseRole).toString();
    m_details->setLook(labelLook(details, ui::palette::kPrimaryText, true));
}

void BatchResultPage::openWebPage(const QModelIndex& index)
{
    // The session is given the MAC from the double-clicked index's MacRole.
    m_session.openWebPage(index.data(app::BatchListModel::MacRole).toString());
}

} // namespace pages
