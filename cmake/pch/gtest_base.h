// Precompiled for the unit tests: wxBase strings plus GoogleTest.
#include <wx/string.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
