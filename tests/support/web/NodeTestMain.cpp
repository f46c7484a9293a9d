// Test entry under node. A test may wait for the page (the tune's fetch)
// through Asyncify, after which main's return value reaches no one: the
// verdict leaves through exit.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::exit(RUN_ALL_TESTS());
}
