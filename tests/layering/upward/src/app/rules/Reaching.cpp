// A room of app/ that reaches up to a higher room of app/: refused as well.
#include "app/flows/SearchPageFlow.h"
