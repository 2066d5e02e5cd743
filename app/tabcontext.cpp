#include "app/tabcontext.h"

TabContext::~TabContext() = default;
