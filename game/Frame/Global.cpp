#include "Frame/Global.h"
