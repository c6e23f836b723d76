#pragma once

#include "app/controller/PageId.h"

namespace app {

// Asks an optional page (internet discovery, MSN notification) whether it can be used
// for the selected camera before the wizard shows it, and tells it where Back leads.
class OptionalPageGate
{
public:
    virtual ~OptionalPageGate() = default;
    // Whether the page can be shown for the selected camera (it could read the camera's
    // settings it edits).
    virtual bool isAvailable(PageId page) = 0;
    virtual void setBackPage(PageId page, PageId backPage) = 0;
};

} // namespace app
