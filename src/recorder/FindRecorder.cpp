/*
 * Locates an installed edition of the video recorder from machine settings. Each edition has a key
 * under Software\<company>, and each of the two lookups walks its own fixed edition order and
 * takes the first key that exists. The folder always comes from that key's DefaultPath value. The
 * export of all cameras also reads the file name from ExeFile, while the single-camera export uses
 * the edition's fixed file name.
 */
#include "recorder/FindRecorder.h"

#include "base/AppIdentity.h"
#include "platform/SettingsStore.h"

#include <array>
#include <QDir>
#include <QFileInfo>

namespace recorder {

namespace {

struct Edition
{
    const char16_t* keyName;
    const char16_t* executableName; // of the single-camera export
};

constexpr Edition kPro{u"Vidarium", u"Vidarium Pro.exe"};
constexpr Edition kStandard{u"Vidarium Standard", u"Vidarium Standard.exe"};
constexpr Edition kPlus{u"Vidarium Plus", u"Vidarium Plus.exe"};
constexpr Edition kLite{u"Vidarium Lite", u"Vidarium lite.exe"};

// The two orders differ only in Standard and Plus: with both installed, the export of all cameras
// picks Standard and the single-camera export picks Plus.
constexpr std::array<Edition, 4> kExportAllOrder{kPro, kStandard, kPlus, kLite};
constexpr std::array<Edition, 4> kSingleCameraOrder{kPro, kPlus, kStandard, kLite};

QString editionKey(const Edition& edition)
{
    return QStringLiteral("Software\\%1\\%2")
        .arg(base::kCompanyName, QString::fromUtf16(edition.keyName));
}

// The first edition whose key exists, with that key.
std::optional<std::pair<Edition, QString>> firstInstalled(const platform::SettingsStore& settings,
                                                          const std::array<Edition, 4>& order)
{
    for (const Edition& edition : order) {
        const QString key = editionKey(edition);
        // Only the key's existence is checked, so a key whose values are missing still ends the
        // search on that edition.
        if (settings.keyExists(platform::SettingsRoot::LocalMachine, key))
            return std::pair{edition, key};
    }
    return std::nullopt;
}

QString folderWithSeparator(const platform::SettingsStore& settings, const QString& key)
{
    const QString folder =
        settings.readString(platform::SettingsRoot::LocalMachine, key, u"DefaultPath")
            .value_or(QString());
    // The separator is appended only to a non-empty folder, so an unknown folder stays empty and
    // filePath then stays empty too.
    return folder.isEmpty() ? folder : folder + QDir::separator();
}

} // namespace

QString RecorderProgram::filePath() const
{
    return folder.isEmpty() || executableName.isEmpty() ? QString() : folder + executableName;
}

bool RecorderProgram::isInstalled() const
{
    const QString path = filePath();
    // The path must name an existing regular file, not a folder.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::optional<RecorderProgram> FindRecorder(const platform::SettingsStore& settings)
{
    const auto installed = firstInstalled(settings, kExportAllOrder);
    if (!installed)
        return std::nullopt;
    const QString& key = installed->second;
    return RecorderProgram{
        .folder = folderWithSeparator(settings, key),
        .executableName = settings.readString(platform::SettingsRoot::LocalMachine, key, u"ExeFile")
                              .value_or(QString()),
    };
}

std::optional<RecorderProgram> findSingleCameraRecorder(const platform::SettingsStore& settings)
{
    const auto installed = firstInstalled(settings, kSingleCameraOrder);
    if (!installed)
        return std::nullopt;
    return RecorderProgram{
        .folder = folderWithSeparator(settings, installed->second),
        .executableName = QString::fromUtf16(installed->first.executableName),
    };
}

} // namespace recorder
