#include "Platform/UI/QtMainDispatcher.h"
#include "support/QmlHarness.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace velisto {

TEST(QtMainDispatcher, PostFromAWorkerRunsLaterOnTheMainThreadInOrder) {
    test::uiApplication();
    QObject context;
    QtMainDispatcher dispatcher(&context);
    std::vector<int> order;
    std::atomic<bool> onMain{true};
    std::thread worker([&] {
        for (int i = 0; i < 5; ++i) {
            dispatcher.post([&, i] {
                onMain = onMain && QThread::currentThread() == QCoreApplication::instance()->thread();
                order.push_back(i);
            });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs inside post()";
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.size() == 5; }, 20000));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(onMain);
}

TEST(QtMainDispatcher, PostAfterRunsNoSoonerThanTheDelay) {
    test::uiApplication();
    QObject context;
    QtMainDispatcher dispatcher(&context);
    const auto start = dispatcher.now();
    Clock::time_point ranAt{};
    dispatcher.postAfter(std::chrono::milliseconds(120), [&] { ranAt = Clock::now(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ranAt != Clock::time_point{}; }, 20000));
    EXPECT_GE(ranAt - start, std::chrono::milliseconds(120));
}

TEST(QtMainDispatcher, TasksForADestroyedContextAreDropped) {
    test::uiApplication();
    auto context = std::make_unique<QObject>();
    QtMainDispatcher dispatcher(context.get());
    bool ran = false;
    dispatcher.post([&] { ran = true; });
    dispatcher.postAfter(std::chrono::milliseconds(10), [&] { ran = true; });
    context.reset();
    QTest::qWait(60);
    EXPECT_FALSE(ran);
    dispatcher.post([&] { ran = true; });
    QTest::qWait(20);
    EXPECT_FALSE(ran);
}

} // namespace velisto
