// Shared main of every test program: each process gets a fresh VELISTO_HOME,
// removed again at exit, so tests never touch the user's own folders.
#include <gtest/gtest.h>

namespace velisto::test {
void createTestHome();
void removeTestHome();
} // namespace velisto::test

int main(int argc, char** argv) {
    velisto::test::createTestHome();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    velisto::test::removeTestHome();
    return result;
}
