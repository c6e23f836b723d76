#pragma once

namespace ui {

// Lets assistive tools see a CfkPicture as a button (with a press action) or as static
// text, by its kind. Safe to call again.
void installPictureAccessibility();

} // namespace ui
