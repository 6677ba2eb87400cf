// A model file that reaches up into the screen toolkit: the layer check must
// name it.
#include "ui/colours.h"
#include "core/observer.h"
