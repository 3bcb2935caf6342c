/*
 * Opens the real password prompt and plays the user from a timer on the same thread, because
 * DoModal does not return until the dialog ends. Each test puts a password value in the registry,
 * then hands Run a list of steps. Script runs them one by one from the message loops of the prompt
 * and of the warning box, and each step finds its window by title. Results are gathered in local
 * variables and checked after Run returns, so these must outlive the steps that refer to them.
 */
#include "store/password_check_dlg.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "store/password_hash.h"
#include "store/registry.h"
#include "tests/win/store/saved_settings.h"

namespace velkor {
namespace {

// Drives a modal dialog from a thread timer: each step runs on a tick until it reports
// done. A script that does not finish in time cancels everything it can find.
class Script {
 public:
  using Step = std::function<bool()>;
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    // The timer callback gets no pointer of ours, so the running script is found through this
    // static, and only one Script can be active at a time.
    current_ = this;
    // Without a window the system chooses the timer's id, and that id is what KillTimer needs
    // later.
    timer_ = SetTimer(nullptr, 0, 40, &Script::Tick);
  }
  ~Script() {
    KillTimer(nullptr, timer_);
    // A tick already in the queue can still arrive after KillTimer; Tick sees the null pointer and
    // returns.
    current_ = nullptr;
  }
  bool Finished() const { return next_ == steps_.size(); }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Script* s = current_;
    // A step may itself cause messages to be handled, so a second tick could arrive inside the
    // first; it is ignored.
    if (!s || s->busy_) return;
    s->busy_ = true;
    if (s->next_ < s->steps_.size()) {
      // A step that returns false is waiting for its window and is tried again on the next tick,
      // so it must not have acted yet.
      if (s->steps_[s->next_]()) ++s->next_;
    } else if (HWND box = FindWindowA("#32770", "Velkor")) {
      PostMessageA(box, WM_COMMAND, IDOK, 0);  // an unexpected box
    }
    if (++s->ticks_ > 500) {  // about 20 s
      // Closing the windows lets DoModal return, so a stuck script ends as a failed Finished check
      // and not as a hang.
      for (const char* title : {"Velkor", "权限检查"})
        if (HWND w = FindWindowA("#32770", title)) PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    }
    s->busy_ = false;
  }
  static Script* current_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool busy_ = false;
  UINT_PTR timer_ = 0;
};
Script* Script::current_ = nullptr;

// The cost of the hash is not what these tests are about.
constexpr std::uint32_t kTestIterations = 1000;

// Dialogs and message boxes share the class #32770, so the title alone tells the prompt from the
// warning.
HWND Prompt() { return FindWindowA("#32770", "权限检查"); }
HWND WrongPasswordBox() { return FindWindowA("#32770", "Velkor"); }

std::string Text(HWND w) {
  char buffer[256] = {};
  GetWindowTextA(w, buffer, sizeof buffer);
  return buffer;
}

// Types entry into the prompt and presses OK.
Script::Step Enter(std::string entry) {
  return [entry] {
    HWND dlg = Prompt();
    // While the warning is open the previous entry is still being handled, so typing waits until
    // it has gone.
    if (!dlg || WrongPasswordBox()) return false;
    SetDlgItemTextA(dlg, CPasswordCheckDlg::kEntryId, entry.c_str());
    // Posted, not sent: a wrong entry opens the warning box inside the OK handler. A sent message
    // would not return until that box closed, and busy_ would block the very step that closes it.
    PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    return true;
  };
}

// Waits for "口令错误!", records what it shows and closes it.
struct BoxSeen {
  bool seen = false;
  std::vector<std::string> texts;
  HWND owner = nullptr;
  HICON icon = nullptr;
};
BOOL CALLBACK CollectBoxChild(HWND child, LPARAM data) {
  auto* seen = reinterpret_cast<BoxSeen*>(data);
  char cls[32] = {};
  GetClassNameA(child, cls, sizeof cls);
  if (lstrcmpiA(cls, "Static") == 0) {
    if (GetWindowLongA(child, GWL_STYLE) & SS_ICON)
      seen->icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    else
      seen->texts.push_back(Text(child));
  }
  // TRUE continues the enumeration, so both the icon and the text are collected.
  return TRUE;
}
Script::Step CloseWrongPasswordBox(BoxSeen* seen) {
  return [seen] {
    HWND box = WrongPasswordBox();
    if (!box) return false;
    seen->seen = true;
    seen->owner = GetWindow(box, GW_OWNER);
    EnumChildWindows(box, &CollectBoxChild, reinterpret_cast<LPARAM>(seen));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return true;
  };
}

class PasswordCheckDlgTest : public ::testing::Test {
 protected:
  INT_PTR Run(std::vector<Script::Step> steps) {
    // The timer starts before the dialog exists, but its ticks are delivered only once DoModal
    // runs its message loop.
    Script script(std::move(steps));
    CPasswordCheckDlg dlg;
    INT_PTR result = dlg.DoModal();
    // Catches a dialog that closed too early, with steps still left to run.
    EXPECT_TRUE(script.Finished());
    return result;
  }
  SavedSettings saved_;
};

TEST_F(PasswordCheckDlgTest, WrongEntryWarnsAndKeepsThePromptThenTheRightOneIsAccepted) {
  ASSERT_TRUE(StorePassword("right口令", kTestIterations));
  BoxSeen box;
  std::string entryAfterBox;
  bool stillOpen = false;
  struct Looks {
    // Starts as a value that is not null, so the later check for no owner proves that the step
    // really read it.
    HWND owner = reinterpret_cast<HWND>(1);
    HICON big = nullptr, small = nullptr;
    LONG editStyle = 0;
    std::string ok, cancel, font;
  } looks;
  INT_PTR result = Run({
      [&] {
        HWND dlg = Prompt();
        if (!dlg) return false;
        looks.owner = GetWindow(dlg, GW_OWNER);
        looks.big = reinterpret_cast<HICON>(SendMessageA(dlg, WM_GETICON, ICON_BIG, 0));
        looks.small = reinterpret_cast<HICON>(SendMessageA(dlg, WM_GETICON, ICON_SMALL, 0));
        looks.editStyle = GetWindowLongA(GetDlgItem(dlg, CPasswordCheckDlg::kEntryId), GWL_STYLE);
        looks.ok = Text(GetDlgItem(dlg, IDOK));
        looks.cancel = Text(GetDlgItem(dlg, IDCANCEL));
        LOGFONTA font = {};
        GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dlg, WM_GETFONT, 0, 0)), sizeof font, &font);
        looks.font = font.lfFaceName;
        return true;
      },
      Enter("Right口令"),
      CloseWrongPasswordBox(&box),
      [&] {
        // The previous step only posted the OK, so the box may still be open at this tick.
        if (WrongPasswordBox()) return false;
        HWND dlg = Prompt();
        stillOpen = dlg && IsWindowVisible(dlg);
        char typed[64] = {};
        GetDlgItemTextA(dlg, CPasswordCheckDlg::kEntryId, typed, sizeof typed);
        entryAfterBox = typed;
        return true;
      },
      Enter("right口令"),
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(looks.owner, nullptr);
  EXPECT_NE(looks.big, nullptr);
  EXPECT_NE(looks.small, nullptr);
  EXPECT_TRUE(looks.editStyle & ES_PASSWORD);
  EXPECT_TRUE(looks.editStyle & ES_AUTOHSCROLL);
  EXPECT_EQ(looks.ok, "确定");
  EXPECT_EQ(looks.cancel, "取消");
  EXPECT_EQ(looks.font, "宋体");

  EXPECT_TRUE(box.seen);
  EXPECT_NE(std::find(box.texts.begin(), box.texts.end(), "口令错误!"), box.texts.end());
  // Comparing handles works because LoadIcon returns the same shared handle for a system icon each
  // time.
  EXPECT_EQ(box.icon, LoadIcon(nullptr, IDI_EXCLAMATION));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(entryAfterBox, "Right口令");
}

TEST_F(PasswordCheckDlgTest, CancelCloseAndEscapeGiveUp) {
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue, "x");
  using Ender = std::function<void(HWND)>;
  const Ender enders[] = {
      [](HWND dlg) { PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); },
      [](HWND dlg) { PostMessageA(dlg, WM_CLOSE, 0, 0); },
      [](HWND dlg) {
        HWND edit = GetDlgItem(dlg, CPasswordCheckDlg::kEntryId);
        SetFocus(edit);
        // Posted to the edit control so that it passes through the dialog's message loop, which
        // turns Escape into IDCANCEL; a sent key would bypass that loop.
        PostMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
      },
  };
  for (const Ender& end : enders) {
    INT_PTR result = Run({[&] {
      HWND dlg = Prompt();
      if (!dlg) return false;
      end(dlg);
      return true;
    }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Prompt(), nullptr);
  }
}

TEST_F(PasswordCheckDlgTest, PlainPasswordOfAnEarlierVersionIsAcceptedAndThenHashed) {
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue, "Plain");
  BoxSeen box;
  // "plain" must be refused, so the older plain form is compared with regard to case as well.
  EXPECT_EQ(Run({Enter("plain"), CloseWrongPasswordBox(&box), Enter("Plain")}), IDOK);
  EXPECT_TRUE(box.seen);
  const std::string stored = ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue);
  // The accepted entry has replaced the plain text in the registry with a hash, which the next
  // check verifies against the same password.
  EXPECT_TRUE(ParsePasswordHash(stored, nullptr)) << stored;
  EXPECT_TRUE(VerifyPassword("Plain", stored));
}

TEST_F(PasswordCheckDlgTest, NoStoredPasswordAcceptsTheEmptyEntry) {
  SavedSettings::Delete(kAdmPswValue);
  EXPECT_EQ(Run({Enter("")}), IDOK);
  // Accepting the empty entry must not store a hash of it; the value still reads as empty.
  EXPECT_EQ(ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kAdmPswValue), "");
}

TEST_F(PasswordCheckDlgTest, AfterAWrongEntryAllOfItIsSelectedSoTypingReplacesIt) {
  ASSERT_TRUE(StorePassword("right", kTestIterations));
  BoxSeen box;
  // 99 lies outside the five characters typed, so 0 and 5 can come only from the edit control.
  DWORD selStart = 99, selEnd = 99;
  bool entryHasFocus = false;
  INT_PTR result = Run({
      Enter("wrong"),
      CloseWrongPasswordBox(&box),
      [&] {
        HWND dlg = Prompt();
        // Waits until the prompt is the foreground window again, since the focus is checked next.
        if (WrongPasswordBox() || !dlg || GetForegroundWindow() != dlg) return false;
        HWND edit = GetDlgItem(dlg, CPasswordCheckDlg::kEntryId);
        entryHasFocus = GetFocus() == edit;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart),
                     reinterpret_cast<LPARAM>(&selEnd));
        // Typed characters replace the selection. If nothing were selected, "right" would be added
        // to "wrong" and the entry refused again.
        for (char c : std::string("right")) SendMessageA(edit, WM_CHAR, c, 1);
        PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        return true;
      },
  });
  EXPECT_TRUE(box.seen);
  EXPECT_TRUE(entryHasFocus);
  EXPECT_EQ(selStart, 0u);
  EXPECT_EQ(selEnd, 5u);  // all of "wrong"
  EXPECT_EQ(result, IDOK);
}

TEST_F(PasswordCheckDlgTest, AStoredValueThatCannotBeReadRefusesTheEmptyEntry) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const BYTE binary[] = {1, 2, 3};
  // A value of the wrong type has to be told apart from a missing one, for which the empty entry
  // is accepted.
  RegSetValueExA(key, kAdmPswValue, 0, REG_BINARY, binary, sizeof binary);
  RegCloseKey(key);
  BoxSeen box;
  // The prompt stays open after the refusal, so the last step has to cancel it for DoModal to
  // return.
  INT_PTR result = Run({Enter(""), CloseWrongPasswordBox(&box), [] {
                          HWND dlg = Prompt();
                          if (WrongPasswordBox() || !dlg) return false;
                          PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
                          return true;
                        }});
  EXPECT_TRUE(box.seen);
  EXPECT_EQ(result, IDCANCEL);
}

}  // namespace
}  // namespace velkor
