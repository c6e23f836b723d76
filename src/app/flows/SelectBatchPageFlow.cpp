/*
 * Routes the task selection page: Export shows the export page and then asks it to search, while
 * Configure and Upgrade first pass the chosen settings file to the importer and then show the
 * import page.
 */
#include "app/flows/SelectBatchPageFlow.h"

#include "app/controller/Presenters.h"
#include "app/controller/WizardController.h"
#include "app/rules/BatchFileFilters.h"
#include "base/DiagnosticLog.h"

namespace app {

SelectBatchPageFlow::SelectBatchPageFlow(WizardController& controller, FileChooser& files,
                                         const base::TextLookup& texts, Importer importer)
    : m_controller(controller), m_files(files), m_texts(texts), m_importer(std::move(importer))
{
    // Every request for the task selection page, whoever makes it, emits searchRequested.
    connect(&m_controller, &WizardController::pageRequested, this, [this](PageId page) {
        if (page == PageId::SelectBatch)
            Q_EMIT searchRequested();
    });
}

PageId SelectBatchPageFlow::next(BatchTask task)
{
    base::DebugLog(2, "Lumeris::Click next button on select batch page.\r\n");
    m_shownTask = task;
    if (task == BatchTask::Export) {
        const PageId target = m_controller.showNext(PageId::SelectBatch, PageOutcome::ExportTask);
        // Emitted after showNext, once the export page has been asked to show.
        Q_EMIT exportSearchRequested();
        return target;
    }
    m_importer(m_files.openFile(cameraSettingsFileFilter(m_texts)));
    // Only import tasks change the import task, so an export keeps the one chosen before.
    m_importTask = task;
    return m_controller.showNext(PageId::SelectBatch, PageOutcome::ImportTask);
}

PageId SelectBatchPageFlow::back()
{
    base::DebugLog(2, "Lumeris::Click back button on select batch page.\r\n");
    return m_controller.showNext(PageId::SelectBatch, PageOutcome::Back);
}

void SelectBatchPageFlow::showAfterExport()
{
    m_shownTask = BatchTask::Configure;
    // Shown as the page that follows the export page, with the Next outcome.
    m_controller.showNext(PageId::ExportCamera, PageOutcome::Next);
}

} // namespace app
