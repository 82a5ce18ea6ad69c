#include <QApplication>

#include <gtest/gtest.h>

// Every test binary gets a Qt application so timers, queued calls and coroutines have an
// event loop to run on.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
