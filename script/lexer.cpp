#include "script/lexer.h"
