#pragma once

namespace app {
class WizardSession;
}
namespace ui {
class CMyListCtrl;
}

namespace pages {

// A click on a row of the list puts that camera's web address on the clipboard (nothing
// for a camera that is not on the network).
void copyAddressOnClick(ui::CMyListCtrl& list, const app::WizardSession& session);

} // namespace pages
