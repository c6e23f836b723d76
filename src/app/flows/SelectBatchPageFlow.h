#pragma once

#include "app/controller/PageId.h"

#include <functional>
#include <optional>
#include <QObject>
#include <QString>

namespace base {
class TextLookup;
}

namespace app {

class FileChooser;
class WizardController;

// The three Mass Deployment tasks of the task selection page.
enum class BatchTask
{
    Configure,
    Export,
    Upgrade,
};

// What the task selection page does without drawing: which task shows checked, where
// Next and Back lead, and the camera settings file that Configure and Upgrade import
// before the import page shows. Whenever the page comes to the front it asks for a search.
class SelectBatchPageFlow final : public QObject
{
    Q_OBJECT

public:
    // Reads the chosen file into the import rows; nullopt (dialog cancelled) empties them.
    using Importer = std::function<void(const std::optional<QString>& path)>;

    SelectBatchPageFlow(WizardController& controller, FileChooser& files,
                        const base::TextLookup& texts, Importer importer);

    BatchTask shownTask() const { return m_shownTask; }
    // The task the import page runs: Configure or Upgrade.
    BatchTask importTask() const { return m_importTask; }

    // Next with that task checked: asks for the file to import (Configure, Upgrade) and
    // shows the page that follows; returns it.
    PageId next(BatchTask task);
    // Back: the mode page.
    PageId back();
    // Shows the task selection page with Configure checked (after an export was written).
    void showAfterExport();

Q_SIGNALS:
    // The task selection page, now in front, searches for the cameras on the network.
    void searchRequested();
    // The export page, now in front, searches for the cameras and reads their settings.
    void exportSearchRequested();

private:
    WizardController& m_controller;
    FileChooser& m_files;
    const base::TextLookup& m_texts;
    Importer m_importer;
    BatchTask m_shownTask = BatchTask::Configure;
    BatchTask m_importTask = BatchTask::Configure;
};

} // namespace app
