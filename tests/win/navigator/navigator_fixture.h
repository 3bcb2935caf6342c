#pragma once
// A navigation window over a fixture of bookmarks: its own "urls.nvi" and Favorites folder
// in a temporary folder, a stand-in host, the model shell, and the addresses the trees
// open recorded instead of started.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/child_window_host.h"
#include "navigator/navigator_dlg.h"
#include "tests/win/navigator/model_shell.h"
#include "tests/win_support/temp_folder.h"

namespace velkor::test {

class CStandInHost : public IChildWindowHost {
 public:
  void ChildClosed(ChildWindowKind kind) override { closed.push_back(kind); }
  void SetFillPending(bool, std::uint32_t) override {}
  bool IsNavigatorOpen() const override { return false; }
  std::vector<ChildWindowKind> closed;
};

// Counts its address reads and bar notifications; tells when it is deleted.
class CTestNavigator : public CNavigatorDlg {
 public:
  CTestNavigator(IChildWindowHost* host, bool* deleted)
      : CNavigatorDlg(nullptr, host), m_deleted(deleted) {}
  ~CTestNavigator() override {
    if (m_deleted) *m_deleted = true;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CGfxOutBarCtrl::UM_BARNOTIFY && wParam == CGfxOutBarCtrl::OBN_FOLDERCHANGED)
      notified.push_back(static_cast<int>(lParam));
    return CNavigatorDlg::WindowProc(message, wParam, lParam);
  }
  void OnEdgeChanged(bool proposed, int edge) override {
    edgeChanges.push_back(proposed ? edge : 100 + edge);  // 100 + edge: applied
  }
  std::vector<int> notified;
  std::vector<int> edgeChanges;

 private:
  bool* m_deleted;
};

struct ListFixture {
  int category;
  const char* name;
  const char* address;
};

class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes bookmarks into the fixture's list file (slots in order) and favourites.
  void AddBookmarks(const std::vector<ListFixture>& list);
  void AddFavourite(const std::string& name, const std::string& address);
  // Opens the window as the tray window does; the object deletes itself when it closes.
  CTestNavigator* Open();
  // Destroys the window if it is still open and waits until the object is gone.
  void CloseAndWait();

  std::unique_ptr<TempFolder> folder_;
  std::unique_ptr<CModelShell> shell_;
  CStandInHost host_;
  CTestNavigator* nav_ = nullptr;
  bool deleted_ = false;
  std::vector<std::string> opened_;
  std::string urls_, favourites_;
};

// Runs script on another thread (it drives the mouse and looks at the screen) while this
// thread pumps its messages; false when it did not end within timeoutMs.
bool RunDriver(const std::function<void()>& script, DWORD timeoutMs = 20000);

// A window of this thread that takes the activation away from the navigation window.
HWND MakeOtherWindow();

// Saves the screen as a BMP file in the build's bin folder (for looking at it).
void SaveScreen(const std::string& name);

}  // namespace velkor::test
