#pragma once

#include "app/controller/PageId.h"

#include <QtGlobal>

namespace app {

class FinishPagesFlow;
class WizardController;

// What the optional pages (internet discovery, MSN notification) share when they leave.

// Forward (Skip, or Next once the camera took the settings): the next optional page the
// camera offers, with Back leading to this page; else the congratulation page. The
// progress indication shows meanwhile (the next page may read the camera first).
void leaveOptionalPage(WizardController& controller, PageId page);

// Back from page: the page is offered again (its bit of the optional pages is set again),
// and the page that showed it (backPage) comes back; the search page searches again.
void returnFromOptionalPage(WizardController& controller, FinishPagesFlow& finishPages, PageId page,
                            PageId backPage, quint32 pageBit, const char* clickLogLine);

} // namespace app
