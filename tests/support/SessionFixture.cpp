/*
 * Assembles what a test hands to a WizardSession or a WizardController. The fixture's presenters
 * are used unless the options supply a login prompt or URL opener. Network adapters are left empty
 * unless pcAdapters is set.
 */
#include "support/SessionFixture.h"

namespace testing_support {

namespace {

// A plain function, so it can serve as an adapter source that reports no adapters.
QList<platform::NetworkAdapter> noAdapters()
{
    return {};
}

} // namespace

// Every address counts as not answering, whatever it is.
bool nothingAnswers(const QString&)
{
    return false;
}

app::WizardSession::Setup SessionFixture::sessionSetup(const SessionOptions& options)
{
    app::LoginPrompt& loginPrompt = options.login != nullptr ? *options.login : login;
    app::UrlOpener& urlOpener = options.urls != nullptr ? *options.urls : urls;
    return {
        .presenters = {.popups = popups, .login = loginPrompt, .files = files, .urls = urlOpener},
        .adapters = options.pcAdapters ? platform::NetworkAdapterSource()
                                       : platform::NetworkAdapterSource(noAdapters),
        .batchWorkers = options.batchWorkers,
        .recorderPlatform = options.recorderPlatform,
        .addressProbe = options.addressProbe,
        .environment = options.environment};
}

// Members are initialized in declaration order: parts, settings and programFolder exist before
// state starts from them, and controller comes last, built from *state. The default environment
// uses the English system id, as LanguageFolder::kEnglishSystem does.
ControllerFixture::ControllerFixture(std::optional<app::ApplicationState::Environment> environment)
    : state(app::ApplicationState::start(settings,
                                         environment.value_or(app::ApplicationState::Environment{
                                             .programFolder = programFolder.path() + u'/',
                                             .systemLanguageId = 0x0409,
                                             .productVersion = {}}))),
      controller({.application = *state,
                  .settings = settings,
                  .popups = parts.popups,
                  .adapters = noAdapters})
{
}

} // namespace testing_support
