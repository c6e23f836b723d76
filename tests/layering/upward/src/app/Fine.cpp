// Including a lower folder is allowed.
#include "discovery/CameraList.h"
