// Including a lower folder is allowed.
#include "camera/CameraList.h"
