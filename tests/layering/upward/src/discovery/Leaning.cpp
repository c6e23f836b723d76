// A lower folder that reaches up: the layering check must refuse it.
#include "app/controller/WizardController.h"
