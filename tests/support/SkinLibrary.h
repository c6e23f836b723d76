#pragma once

#include "app/startup/ResourceLibrary.h"

namespace testing_support {

// Binds library to the skin library built beside the programs (expecting it to load) and
// returns it, for a skin made after it in the same fixture:
//   app::ResourceLibrary m_skinLibrary;
//   ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
// Each fixture binds its own: a binding kept for the whole program would lose its module
// when a test releases another binding of the same library.
const app::ResourceLibrary& bindSkinLibrary(app::ResourceLibrary& library);

} // namespace testing_support
