// The keystroke language in one include: key tables, scancode and ASCII conversions, clean-up.
#pragma once

#include "keys/KeyTables.h"
#include "keys/ScancodeTokens.h"
#include "keys/AsciiTokens.h"
#include "keys/TokenCleanup.h"
