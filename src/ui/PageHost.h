#pragma once

#include "app/controller/PageId.h"

#include <map>
#include <memory>
#include <optional>
#include <QObject>
#include <QPoint>

namespace app {
class WizardSession;
}

namespace ui {

class SkinnedWindow;

// Holds the wizard's pages, each created once, and shows the one the session asks for at
// the position where the user left the previous one, hiding all others. Any page's close
// or Exit ends the program through the session: the pages disappear at once, every wait
// returns, and the event loop ends with status 1.
class PageHost final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kExitStatus = 1;

    explicit PageHost(app::WizardSession& session);
    ~PageHost() override;

    // Takes the page; its desktop close asks the program to end.
    void addPage(app::PageId id, std::unique_ptr<SkinnedWindow> page);
    SkinnedWindow* page(app::PageId id) const;
    std::optional<app::PageId> currentPage() const { return m_current; }

    // Shows the page at the stored position (the first page: centred on the screen).
    void showPage(app::PageId id);

private:
    void endProgram();

    app::WizardSession& m_session;
    std::map<app::PageId, std::unique_ptr<SkinnedWindow>> m_pages;
    std::optional<app::PageId> m_current;
    std::optional<QPoint> m_position;
};

} // namespace ui
