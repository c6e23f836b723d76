#pragma once

#include "app/controller/WizardController.h"
#include "app/session/WizardSession.h"
#include "app/startup/ApplicationState.h"
#include "platform/SettingsStore.h"
#include "support/FakePresenters.h"
#include "support/TestSettingsScope.h"

#include <memory>
#include <optional>
#include <QTemporaryDir>

namespace testing_support {

// An address probe for which no host answers; nothing leaves the machine.
bool nothingAnswers(const QString& address);

// Where a test's session differs from the plain one; the fields as in
// app::WizardSession::Setup.
struct SessionOptions
{
    // The searches use the PC's network adapters (the lab's in the lab tests); none otherwise.
    bool pcAdapters = false;
    std::optional<batch::BatchEngine::Workers> batchWorkers = std::nullopt;
    std::optional<recorder::RecorderPlatform> recorderPlatform = std::nullopt;
    // The real probe when empty.
    app::AddressProbe addressProbe = {};
    std::optional<app::ApplicationState::Environment> environment = std::nullopt;
    // A login prompt or URL opener of the test's own instead of the fixture's.
    app::LoginPrompt* login = nullptr;
    app::UrlOpener* urls = nullptr;
};

// What a session under test talks to: the user and machine settings in temporary folders,
// and presenters that keep what would have reached the user. The user cancels every login
// prompt and chooses files.chosen in every file dialog (cancels while it is empty).
class SessionFixture final
{
public:
    // The setup of a session on these presenters.
    app::WizardSession::Setup sessionSetup(const SessionOptions& options = {});

    TestSettingsScope scope;
    RecordingPopups popups;
    CancellingLogin login;
    FixedFileChooser files;
    RecordingUrlOpener urls;
};

// A controller alone, without a session: its application state starts from the given
// environment (an empty temporary program folder and an English system unless given), and
// it searches no network adapter.
class ControllerFixture final
{
public:
    explicit ControllerFixture(
        std::optional<app::ApplicationState::Environment> environment = std::nullopt);

    SessionFixture parts;
    platform::SettingsStore settings;
    QTemporaryDir programFolder;
    std::unique_ptr<app::ApplicationState> state;
    app::WizardController controller;
};

} // namespace testing_support
