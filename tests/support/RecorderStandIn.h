#pragma once

#include "recorder/RecorderHandOver.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testing_support {

// What the recorder hand-over touches, for a test: the documents folder is a temporary
// folder (or whatever the test points it at), the recorder never runs, and the programs it
// would open are kept instead (and reported started unless startFails).
class RecorderStandIn final
{
public:
    recorder::RecorderPlatform platform()
    {
        return {.documentsFolder = [this] { return documentsFolder; },
                .isRunning = [](const QString&) { return false; },
                .open =
                    [this](const QString& filePath, const QString&) {
                        started.append(filePath);
                        return !startFails;
                    }};
    }

    QTemporaryDir documents;
    QString documentsFolder = documents.path();
    QStringList started;     // program files the hand-over asked to open
    bool startFails = false; // the platform reports that nothing could be started
};

} // namespace testing_support
