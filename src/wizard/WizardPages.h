#pragma once

namespace app {
class WizardSession;
}

namespace ui {
class PageHost;
class SkinResources;
} // namespace ui

namespace wizard {

// Puts every page of the wizard's window into the page host, each driving the session and
// drawn from the skin. The window and the end-to-end tests build the same set here.
void addWizardPages(ui::PageHost& host, const ui::SkinResources& skin, app::WizardSession& session);

} // namespace wizard
