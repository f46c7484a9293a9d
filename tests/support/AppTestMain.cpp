// Test entry for areas that need the application object: one TApplication for
// the whole run, created after the flags are read so that listing the tests
// needs no display.
#include "Application.h"

#include <gtest/gtest.h>

#include <memory>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
