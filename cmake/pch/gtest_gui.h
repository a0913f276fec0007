// Precompiled for the GUI tests: the window headers plus GoogleTest.
#include "wx_gui.h"
#include <gtest/gtest.h>
