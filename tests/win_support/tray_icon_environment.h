#pragma once
// Included by one source of a GoogleTest program: a TrayIconKeeper for the whole run.
#include <gtest/gtest.h>

#include <memory>

#include "tests/win_support/tray_icon.h"

namespace velkor::test {

class TrayIconEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { m_keeper = std::make_unique<TrayIconKeeper>(); }
  void TearDown() override { m_keeper.reset(); }

 private:
  std::unique_ptr<TrayIconKeeper> m_keeper;
};

inline ::testing::Environment* const g_trayIconEnvironment =
    ::testing::AddGlobalTestEnvironment(new TrayIconEnvironment);

}  // namespace velkor::test
