// Test entry in a page, for areas that need the application object: one
// TApplication for the whole run. Tests wait for the browser through
// Asyncify, after which main's return value reaches no one: the verdict
// leaves through exit, which the page hands to its runner.
#include "Application.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        TApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::exit(result);
}
