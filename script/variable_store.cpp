#include "script/variable_store.h"
