/*
 * Drives the internet-discovery and MSN pages of a wizard session after a configuration, through
 * the same load, Next and Skip calls the pages use. applyOptionalPages reads currentPage again
 * after each step and relies on the caller to update it as the session switches pages, so one call
 * can pass both pages in turn. A failure carries either the refused step's code with the last
 * popup text, or kPending with a line naming the options the camera did not offer.
 */
#include "cli/OptionalPagesRun.h"

#include "app/session/WizardSession.h"
#include "base/ResultCodes.h"
#include "cli/CliFrontEnd.h"

namespace cli {

namespace {

using app::PageId;

// Buddies 1 and 2: the ones the MSN page shows.
constexpr qsizetype kShownBuddies = 2;

// The MSN page's boxes as the camera filled them, with the requested values in place.
app::MsnPageInput notificationInput(app::WizardSession& session,
                                    const OptionalPagesRequest& request)
{
    // When the camera's values cannot be loaded, the boxes start from an empty MsnPageTexts.
    app::MsnPageInput input{.texts = session.msnSettingPage().load().value_or(app::MsnPageTexts{}),
                            .startInstantly = request.notifyStart};
    app::MsnPageTexts& texts = input.texts;
    texts.account = request.notifyAccount.value_or(texts.account);
    texts.password = request.notifyPassword.value_or(texts.password);
    texts.friendlyName = request.notifyName.value_or(texts.friendlyName);
    if (request.notifyAddresses) {
        // value(index) gives empty text past the list's end, so --notify with one address sets
        // buddy 1 and clears buddy 2.
        for (qsizetype index = 0; index < kShownBuddies; ++index)
            texts.buddies.at(index) = request.notifyAddresses->value(index);
    }
    return input;
}

std::optional<OptionalPagesFailure> refusal(CliFrontEnd& frontEnd, int code)
{
    // The message is whatever the popup presenter showed last.
    return OptionalPagesFailure{code, frontEnd.popups().lastText()};
}

std::optional<OptionalPagesFailure> notOffered(const char* feature, const char* options)
{
    return OptionalPagesFailure{base::result::kPending,
                                QStringLiteral("The camera does not offer %1: %2 not applied.")
                                    .arg(QLatin1String(feature), QLatin1String(options))};
}

} // namespace

std::optional<OptionalPagesFailure> applyOptionalPages(CliFrontEnd& frontEnd,
                                                       const OptionalPagesRequest& request,
                                                       const PageId& currentPage)
{
    app::WizardSession& session = frontEnd.session();
    bool discoverySet = false;
    bool notificationSet = false;
    // load fills the page from the camera first, as showing the page would.
    if (currentPage == PageId::InternetDiscovery && request.setsDiscovery()) {
        session.internetDiscoveryPage().load();
        const int code =
            session.internetDiscoveryNext({.enabled = true, .name = *request.discoveryName});
        if (code != base::result::CONNECTION_SUCCESS)
            return refusal(frontEnd, code);
        discoverySet = true;
    }
    // Reached only while the discovery page is still in front; Skip then moves on to the MSN page
    // so the notification can still be set.
    if (currentPage == PageId::InternetDiscovery && request.setsNotification())
        session.internetDiscoverySkip();
    if (currentPage == PageId::MsnSetting && request.setsNotification()) {
        const int code = session.msnSettingNext(notificationInput(session, request));
        if (code != base::result::CONNECTION_SUCCESS)
            return refusal(frontEnd, code);
        notificationSet = true;
    }
    // A request whose page never came up is reported as not applied rather than silently dropped.
    if (request.setsDiscovery() && !discoverySet)
        return notOffered("internet discovery", "--discovery-name was");
    if (request.setsNotification() && !notificationSet)
        return notOffered("MSN notification", "the --notify options were");
    return std::nullopt;
}

} // namespace cli
