#include "script/script_error.h"
