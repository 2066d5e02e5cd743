#pragma once

#include "platform/core/jsonmarshal.h"

// Every transfer class of the server's units, by qualified name, for reading an object whose
// class is named only on the wire.
const ClassRegistry &transferClasses();
