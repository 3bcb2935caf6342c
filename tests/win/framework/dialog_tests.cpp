// CDialog: modal loop with the PreTranslateMessage chain, Enter/Escape, modeless dialogs
// and IsDialogMessage, results through DWLP_MSGRESULT.
#include "framework/dialog.h"

#include <commctrl.h>
#include <prsht.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/win_app.h"
#include "tests/win/framework/test_util.h"

namespace velkor {
namespace {

// Drives real dialog windows through CDialog and checks what comes back from them. Templates are
// built in memory, and a scripted dialog class counts and logs what its overrides see. Its onInit
// hook runs inside OnInitDialog, so what it posts is handled only once DoModal's loop is running.
// The modal tests compare DoModal's result with those records, the modeless one pumps the thread's
// queue itself, and the last two look at how WM_NOTIFY is answered.
constexpr WORD kEdit1 = 101;
constexpr WORD kEdit2 = 102;
// From the WM_APP range, to which system controls and the dialog manager give no meaning, so only
// the framework's routing decides what becomes of it.
constexpr UINT kProbe = WM_APP + 5;

// Get() points into the object's own words, so a test has to keep the returned template alive
// while dialogs are made from it. A modeless dialog passes WS_VISIBLE here to be shown on
// creation.
test::DialogTemplate TwoEditsAndButtons(DWORD extraStyle = 0) {
  test::DialogTemplate t(WS_POPUP | WS_CAPTION | WS_SYSMENU | extraStyle, 160, 80, "test");
  // The order of the items is the tab order, so Tab in kEdit1 leads to kEdit2. The default push
  // button is what makes Enter in an edit mean IDOK.
  t.Item(ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 80, 12, kEdit1, test::DialogTemplate::kEdit, "")
      .Item(ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 20, 80, 12, kEdit2, test::DialogTemplate::kEdit, "")
      .Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 5, 50, 14, IDOK, test::DialogTemplate::kButton, "OK")
      .Item(BS_PUSHBUTTON | WS_TABSTOP, 100, 22, 50, 14, IDCANCEL, test::DialogTemplate::kButton, "Cancel");
  return t;
}

// A control object that logs the pre-translation of kProbe, and may eat it.
class ProbeEdit : public CWnd {
 public:
  ProbeEdit(const char* name, std::vector<std::string>* log) : m_name(name), m_log(log) {}
  bool eat = false;
  int probesReceived = 0;
  // Other messages pass without an entry, so the log holds the path of the probe alone. TRUE ends
  // the walk, FALSE lets the next window in the chain look.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != kProbe) return FALSE;
    m_log->push_back(m_name);
    return eat;
  }
  // Counts the probe when it is dispatched, which is separate from its being offered to
  // PreTranslateMessage.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kProbe) ++probesReceived;
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  std::string m_name;
  std::vector<std::string>* m_log;
};

// A dialog whose OnInitDialog runs a script step by posting; the steps run from the loop.
class ScriptedDialog : public CDialog {
 public:
  // The edit shares the dialog's log, so the order of the entries is the order of the walk. It
  // takes the parameter because m_log is declared later and not yet set at this point.
  ScriptedDialog(const DLGTEMPLATE* t, CWnd* parent, std::vector<std::string>* log)
      : CDialog(t, parent), edit("edit", log), m_log(log) {}
  ProbeEdit edit;
  std::function<void(ScriptedDialog&)> onInit;
  int inits = 0;
  int oks = 0;
  int cancels = 0;
  // Starts as true so that a run in which nothing was sampled cannot pass for a disabled owner.
  bool ownerEnabledInside = true;

  // The script comes last, after the base call, because it may post to edit, which gets its window
  // in DoDataExchange.
  BOOL OnInitDialog() override {
    ++inits;
    CDialog::OnInitDialog();
    if (m_pParentWnd) ownerEnabledInside = m_pParentWnd->IsWindowEnabled() != FALSE;
    if (onInit) onInit(*this);
    return TRUE;
  }
  // Ties the edit object to the template's control. Until then edit has no window and cannot
  // receive the probe.
  void DoDataExchange() override { edit.SubclassDlgItem(kEdit1, this); }
  // Returns FALSE even for the probe, so that it is still dispatched to the edit after being
  // logged.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == kProbe) m_log->push_back("dialog");
    return FALSE;
  }
  void OnOK() override {
    ++oks;
    CDialog::OnOK();
  }
  void OnCancel() override {
    ++cancels;
    CDialog::OnCancel();
  }

 private:
  std::vector<std::string>* m_log;
};

class OwnerWnd : public CWnd {};

// Two passes share one owner, so the second also starts from an owner that the first dialog had to
// enable again.
TEST(ModalDialog, RunsTheChainDisablesTheOwnerAndReturnsTheResult) {
  std::vector<std::string> log;
  OwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  owner.ShowWindow(SW_SHOW);
  auto t = TwoEditsAndButtons();
  for (bool eat : {false, true}) {
    log.clear();
    ScriptedDialog dlg(t.Get(), &owner, &log);
    dlg.edit.eat = eat;
    // Posted rather than sent, because a sent message goes straight to the window procedure and
    // never passes through the loop's PreTranslateMessage walk.
    dlg.onInit = [](ScriptedDialog& d) {
      d.edit.PostMessage(kProbe);
      d.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // after the probe
    };
    // A hung loop gets a WM_QUIT after five seconds, so the test fails instead of blocking the
    // run. Fired() then tells a timeout from a wrong result.
    test::Watchdog dog(5000);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(test::Watchdog::Fired());
    EXPECT_EQ(dlg.inits, 1);
    EXPECT_EQ(dlg.oks, 1);
    EXPECT_FALSE(dlg.ownerEnabledInside);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    // The control first, then its dialog; a control that eats it stops the walk and the
    // message is never dispatched.
    const std::vector<std::string> expected =
        eat ? std::vector<std::string>{"edit"} : std::vector<std::string>{"edit", "dialog"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(dlg.edit.probesReceived, eat ? 0 : 1);
  }
  owner.DestroyWindow();
}

TEST(ModalDialog, EnterEscapeAndCloseEndTheDialog) {
  OwnerWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  auto t = TwoEditsAndButtons();
  // The two counters show which handler ended the dialog, which the result alone would not.
  struct Case {
    const char* what;
    std::function<void(ScriptedDialog&)> act;
    INT_PTR result;
    int oks, cancels;
  };
  // Keys go to kEdit2, which has no object of its own, so the dialog has to act on them. In lParam
  // the low word is the repeat count and the next byte the scan code: 0x1C0001 is one press with
  // scan code 0x1C. EndDialog(7) is called before the loop has run, and its value must still be
  // what DoModal returns, with neither handler called.
  const Case cases[] = {
      {"Enter in an edit",
       [](ScriptedDialog& d) { ::PostMessageA(d.GetDlgItem(kEdit2), WM_KEYDOWN, VK_RETURN, 0x1C0001); },
       IDOK, 1, 0},
      {"Escape in an edit",
       [](ScriptedDialog& d) { ::PostMessageA(d.GetDlgItem(kEdit2), WM_KEYDOWN, VK_ESCAPE, 0x010001); },
       IDCANCEL, 0, 1},
      {"WM_CLOSE", [](ScriptedDialog& d) { d.PostMessage(WM_CLOSE); }, IDCANCEL, 0, 1},
      {"EndDialog(7)",
       [](ScriptedDialog& d) { d.EndDialog(7); }, 7, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    ScriptedDialog dlg(t.Get(), &owner, &log);
    dlg.onInit = c.act;
    test::Watchdog dog(5000);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
    EXPECT_EQ(dlg.oks, c.oks) << c.what;
    EXPECT_EQ(dlg.cancels, c.cancels) << c.what;
  }
  owner.DestroyWindow();
}

TEST(ModalDialog, QuitEndsTheDialogAndReachesTheOuterLoop) {
  auto t = TwoEditsAndButtons();
  std::vector<std::string> log;
  ScriptedDialog dlg(t.Get(), nullptr, &log);
  // Leaves WM_QUIT pending before the loop starts. The dialog's loop must end on it and also hand
  // it on, or the application's own loop would keep running.
  dlg.onInit = [](ScriptedDialog&) { ::PostQuitMessage(42); };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  MSG msg;
  // PM_REMOVE matters beyond the check: the tests share this thread's queue, and a WM_QUIT left
  // there would end the next modal loop.
  ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 42u);
}

TEST(ModalDialog, MissingTemplateFails) {
  // Relies on the test program having no dialog resource with this id. The result -1 keeps a
  // failed start apart from IDCANCEL.
  CDialog dlg(65000u, nullptr);
  EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(ModelessDialog, KeysGoThroughIsDialogMessage) {
  std::vector<std::string> log;
  auto t = TwoEditsAndButtons(WS_VISIBLE);
  struct Ends : ScriptedDialog {
    using ScriptedDialog::ScriptedDialog;
    bool* gone = nullptr;
    // The flag is set before the delete, since gone is itself a member.
    void PostNcDestroy() override {
      *gone = true;
      delete this;
    }
  };
  bool gone = false;
  auto* modeless = new Ends(t.Get(), nullptr, &log);
  modeless->gone = &gone;
  ASSERT_TRUE(modeless->CreateIndirect(t.Get(), nullptr));
  // Kept apart from the object, which has deleted itself by the time the last checks use the
  // handle.
  HWND hwnd = modeless->m_hWnd;
  EXPECT_EQ(CWnd::FromHandle(hwnd), modeless);
  EXPECT_EQ(modeless->inits, 1);
  ::SetForegroundWindow(hwnd);
  HWND edit1 = ::GetDlgItem(hwnd, kEdit1);
  HWND edit2 = ::GetDlgItem(hwnd, kEdit2);
  ::SetFocus(edit1);
  ASSERT_EQ(::GetFocus(), edit1);

  // Tab moves the focus: the loop gave the key to IsDialogMessage.
  ::PostMessageA(edit1, WM_KEYDOWN, VK_TAB, 0x0F0001);
  EXPECT_TRUE(test::PumpUntil([&] { return ::GetFocus() == edit2; }));
  // Typing still reaches the edit.
  ::PostMessageA(edit2, WM_CHAR, 'a', 0x1E0001);
  EXPECT_TRUE(test::PumpUntil([&] { return modeless->GetDlgItemText(kEdit2) == "a"; }));
  // Escape: OnCancel, and a modeless dialog ends by destroying its window.
  ::PostMessageA(edit2, WM_KEYDOWN, VK_ESCAPE, 0x010001);
  // Polls the local flag and not the object, because the object is deleted while the pump runs.
  EXPECT_TRUE(test::PumpUntil([&] { return gone; }));
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(CWnd::FromHandle(hwnd), nullptr);
}

// A dialog that answers a notification; the answer is also left in DWLP_MSGRESULT.
TEST(DialogNotify, AnswerIsReturnedAndKeptInMsgResult) {
  struct Answering : CDialog {
    using CDialog::CDialog;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
      // NMHDR's code is unsigned while the notification constants are negative, hence the casts.
      if (reinterpret_cast<NMHDR*>(lParam)->code != static_cast<UINT>(LVN_BEGINLABELEDITA)) return FALSE;
      *result = TRUE;
      return TRUE;
    }
  };
  auto t = TwoEditsAndButtons();
  Answering dlg(t.Get(), nullptr);
  ASSERT_TRUE(dlg.CreateIndirect(t.Get(), nullptr));
  // The first code is answered and must give TRUE in both places, the second is declined and must
  // give 0 in both.
  for (UINT code : {static_cast<UINT>(LVN_BEGINLABELEDITA), static_cast<UINT>(NM_CLICK)}) {
    // The 77 written to DWLP_MSGRESULT matches neither expected value, so a slot that the dialog
    // left untouched shows up, also for the declined NM_CLICK, where it has to go from 77 to 0.
    NMHDR nm{dlg.GetDlgItem(kEdit1), kEdit1, code};
    ::SetWindowLongPtrA(dlg.m_hWnd, DWLP_MSGRESULT, 77);
    const LRESULT got = ::SendMessageA(dlg.m_hWnd, WM_NOTIFY, kEdit1, reinterpret_cast<LPARAM>(&nm));
    const LRESULT expected = code == static_cast<UINT>(LVN_BEGINLABELEDITA) ? TRUE : 0;
    EXPECT_EQ(got, expected);
    EXPECT_EQ(::GetWindowLongPtrA(dlg.m_hWnd, DWLP_MSGRESULT), expected);
  }
  dlg.DestroyWindow();
}

// A page of a common-controls property sheet made a child of one of our windows.
TEST(PropertyPage, PageIsBoundAndGetsItsNotifications) {
  struct Page : CDialog {
    using CDialog::CDialog;
    int inits = 0;
    int activations = 0;
    BOOL OnInitDialog() override {
      ++inits;
      return CDialog::OnInitDialog();
    }
    // Zero is the answer that accepts the activation.
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
      if (reinterpret_cast<NMHDR*>(lParam)->code != static_cast<UINT>(PSN_SETACTIVE)) return FALSE;
      ++activations;
      *result = 0;
      return TRUE;
    }
  };
  OwnerWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr));
  test::DialogTemplate t(WS_CHILD | WS_DISABLED | WS_CAPTION, 150, 80, "page");
  t.Item(ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 5, 5, 80, 12, kEdit1, test::DialogTemplate::kEdit, "");
  // The sheet keeps only raw pointers to this object and to the template, so both are declared
  // ahead of it and outlive it.
  Page page(t.Get(), nullptr);
  PROPSHEETPAGEA psp{};
  psp.dwSize = sizeof psp;
  // Makes the sheet read pResource as a template in memory instead of looking up a resource.
  psp.dwFlags = PSP_DLGINDIRECT;
  psp.hInstance = AppInstance();
  psp.pResource = t.Get();
  psp.pfnDlgProc = CDialog::PageDialogProc;
  // The page's WM_INITDIALOG carries a pointer to a PROPSHEETPAGE, and this field of it is how
  // PageDialogProc can get from a window it did not create to the object.
  psp.lParam = reinterpret_cast<LPARAM>(&page);
  HPROPSHEETPAGE handle = ::CreatePropertySheetPageA(&psp);
  ASSERT_NE(handle, nullptr);
  PROPSHEETHEADERA psh{};
  psh.dwSize = sizeof psh;
  // With a modeless sheet PropertySheetA returns at once, and its result is the sheet's window
  // handle.
  psh.dwFlags = PSH_MODELESS;
  psh.hwndParent = host.m_hWnd;
  psh.pszCaption = "sheet";
  psh.nPages = 1;
  psh.phpage = &handle;
  HWND sheet = reinterpret_cast<HWND>(::PropertySheetA(&psh));
  ASSERT_NE(sheet, nullptr);
  test::PumpFor(50);
  ASSERT_NE(page.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(page.m_hWnd), &page);
  EXPECT_EQ(page.inits, 1);
  // At least one, because how often the sheet activates its page is not what is tested.
  EXPECT_GE(page.activations, 1);
  ::DestroyWindow(sheet);
  // Destroying the sheet takes the page's window along, and the object must have let go of it.
  EXPECT_EQ(page.m_hWnd, nullptr);
  host.DestroyWindow();
}

}  // namespace
}  // namespace velkor
