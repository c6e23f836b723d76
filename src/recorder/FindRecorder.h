#pragma once

#include <optional>
#include <QString>

namespace platform {
class SettingsStore;
}

namespace recorder {

// An installed edition of the video recorder as its machine settings describe it.
struct RecorderProgram
{
    QString folder; // installation folder with a trailing separator; empty when unknown
    QString executableName;

    // The program file to open; empty when the folder or the name is unknown, so that
    // nothing relative to some other folder is ever started.
    QString filePath() const;
    // Whether that file is there: a settings key left behind by an uninstalled edition
    // offers nothing to start.
    bool isInstalled() const;
};

// The recorder for the export of all cameras: the first of the keys
// "Software\<company>\Vidarium", "... Vidarium Standard", "... Vidarium Plus",
// "... Vidarium Lite" (machine settings) that exists, with its "DefaultPath" and
// "ExeFile" values (a value that cannot be read stays empty). Nothing when no key exists.
std::optional<RecorderProgram> FindRecorder(const platform::SettingsStore& settings);

// The recorder for the single-camera export: the first existing key in the order Pro,
// Plus, Standard, Lite; its "DefaultPath" and the file name of that edition
// ("Vidarium Pro.exe", "Vidarium Plus.exe", "Vidarium Standard.exe", "Vidarium lite.exe").
std::optional<RecorderProgram> findSingleCameraRecorder(const platform::SettingsStore& settings);

} // namespace recorder
