// Shared main of every test program: each process gets a fresh VELISTO_HOME,
// removed again at exit, so tests never touch the user's own folders.
#include "TuCommon/BackgroundJobs.h"

#include <gtest/gtest.h>

namespace velisto::test {
void createTestHome();
void removeTestHome();
} // namespace velisto::test

int main(int argc, char** argv) {
    velisto::test::createTestHome();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // As the app's main does: what the tests left running ends while the
    // home folder and the libraries' statics are still there.
    velisto::finishBackgroundJobs();
    velisto::test::removeTestHome();
    return result;
}
