// The page 选项: the three check boxes write the registry at the click, 应用 stores the new
// password (hashed) only when both boxes agree, and typed passwords are wiped.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/page_setting.h"
#include "store/registry.h"
#include "store/settings.h"
#include "tests/win/editor/info_editor_dlg_fixture.h"
#include "tests/win/store/saved_settings.h"

namespace velkor::test {
namespace {

// Drives the options page by mouse and keys and compares its controls with real values under
// HKEY_LOCAL_MACHINE. The page takes its state from the registry as it opens, so a test writes or
// deletes values first, then opens the page, and tests with several cases close the editor before
// they set up the next one. The registry is shared with the machine, so the fixture reads the
// toolbar value before a test and writes it back afterwards, and holds a SavedSettings object for
// the test's whole life. The last test also searches the memory of its own process for a typed
// password.
constexpr int kOptionsPage = 5;

class PageSettingTest : public EditorFixture {
 protected:
  // Deleting both values gives each test the same start, with neither a stored password nor a
  // protection setting, whatever the machine had before.
  void SetUp() override {
    EditorFixture::SetUp();
    m_visibleBefore = ReadVisible();
    SavedSettings::Delete(kAdmPswValue);
    SavedSettings::Delete(kConfigPswValue);
  }
  // The toolbar value is written back last, after the base class has finished, so nothing done
  // there can change it again.
  void TearDown() override {
    EditorFixture::TearDown();
    WriteVisible(m_visibleBefore);
  }
  // The value's name comes from a string resource, and its key from the page class. WriteVisible
  // uses the same pair, so what is read before a test goes back to the same place.
  static std::string ReadVisible() {
    return ReadRegString(HKEY_LOCAL_MACHINE, CPageSetting::ToolbarExtensionKey().c_str(),
                         LoadResString(IDS_DEFAULT_VISIBLE).c_str());
  }
  static void WriteVisible(const std::string& value) {
    WriteRegString(HKEY_LOCAL_MACHINE, CPageSetting::ToolbarExtensionKey().c_str(),
                   LoadResString(IDS_DEFAULT_VISIBLE).c_str(), value);
  }
  // A value that does not exist reads as "", which the tests use as the sign that no password has
  // been stored.
  static std::string Setting(const char* name) {
    return ReadRegString(HKEY_LOCAL_MACHINE, kSettingsKey, name);
  }
  CPageSetting& Open() {
    OpenEditor(kOptionsPage);
    return editor->SettingPage();
  }
  bool Checked(CPageSetting& page, int id) { return ::IsDlgButtonChecked(page.m_hWnd, id) == BST_CHECKED; }
  // Types at the caret and does not clear the box first, so it suits the password boxes, which are
  // empty when the page opens.
  void TypeInto(CPageSetting& page, int id, const std::string& text) {
    Click(Item(page, id));
    Type(text);
  }

 private:
  // As a member it is built before SetUp runs and destroyed after TearDown, so its life spans the
  // deletions in SetUp too.
  SavedSettings m_saved;
  std::string m_visibleBefore;
};

TEST_F(PageSettingTest, OpensFromTheRegistry) {
  // The rows fix how stored texts are read. "yes" counts in capitals or small letters, but only as
  // the whole text: "YES" is on, "yes " with a blank at its end is off. Clipboard clearing is off
  // for "0" and on when the value is missing, is another number such as "75", or is no number at
  // all, such as "later".
  struct Case {
    const char* configpsw;  // nullptr: no value
    const char* visible;
    const char* clipclear;  // nullptr: no value
    bool protectedOn, toolbarOn, clipClearOn;
  } cases[] = {
      {nullptr, "No", nullptr, false, false, true},
      {"no", "Yes", "0", false, true, false},
      {"YES", "yes", "75", true, true, true},
      {"yes ", "Yes ", "later", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.configpsw ? c.configpsw : "<none>");
    CloseEditor();
    if (c.configpsw)
      WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, c.configpsw);
    else
      SavedSettings::Delete(kConfigPswValue);
    WriteVisible(c.visible);
    if (c.clipclear)
      WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kClipClearValue, c.clipclear);
    else
      SavedSettings::Delete(kClipClearValue);
    CPageSetting& page = Open();
    EXPECT_EQ(Checked(page, IDC_SETTING_PROTECT), c.protectedOn);
    EXPECT_EQ(Checked(page, IDC_SETTING_TOOLBAR), c.toolbarOn);
    EXPECT_EQ(Checked(page, IDC_SETTING_CLIPCLEAR), c.clipClearOn);
    // The password boxes follow the protection box, while 应用 stays disabled until something has
    // been typed.
    EXPECT_EQ(Enabled(page, IDC_SETTING_PASSWORD), c.protectedOn);
    EXPECT_EQ(Enabled(page, IDC_SETTING_CONFIRM), c.protectedOn);
    EXPECT_FALSE(Enabled(page, IDC_SETTING_APPLY));
    EXPECT_EQ(Text(page, IDC_SETTING_PASSWORD), "");
  }
}

TEST_F(PageSettingTest, CheckBoxesWriteTheRegistryAtTheClick) {
  WriteVisible("Yes");
  CPageSetting& page = Open();
  // The click alone stores "yes" and moves the focus to the password box. The password value stays
  // missing until 应用, so these two are separate writes.
  Click(Item(page, IDC_SETTING_PROTECT));
  EXPECT_EQ(Setting(kConfigPswValue), "yes");
  EXPECT_TRUE(Enabled(page, IDC_SETTING_PASSWORD));
  EXPECT_EQ(::GetFocus(), Item(page, IDC_SETTING_PASSWORD));
  EXPECT_EQ(Setting(kAdmPswValue), "");  // nothing applied yet
  Click(Item(page, IDC_SETTING_PROTECT));
  EXPECT_EQ(Setting(kConfigPswValue), "no");
  EXPECT_FALSE(Enabled(page, IDC_SETTING_PASSWORD));
  EXPECT_FALSE(Enabled(page, IDC_SETTING_APPLY));

  Click(Item(page, IDC_SETTING_TOOLBAR));
  EXPECT_EQ(ReadVisible(), "No");
  Click(Item(page, IDC_SETTING_TOOLBAR));
  EXPECT_EQ(ReadVisible(), "Yes");
}

TEST_F(PageSettingTest, ClipboardClearingBoxWritesTenOrZeroAtTheClick) {
  // The cast is needed: the loop deduces one element type for the list, and a bare nullptr has a
  // type other than const char*.
  for (const char* before : {"75", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(before ? before : "<none>");
    CloseEditor();
    if (before)
      WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kClipClearValue, before);
    else
      SavedSettings::Delete(kClipClearValue);
    CPageSetting& page = Open();
    // Both starting states show as checked. Switching off and on again ends at "10" in both
    // rounds, so an earlier "75" is not brought back.
    ASSERT_TRUE(Checked(page, IDC_SETTING_CLIPCLEAR));
    Click(Item(page, IDC_SETTING_CLIPCLEAR));
    EXPECT_FALSE(Checked(page, IDC_SETTING_CLIPCLEAR));
    EXPECT_EQ(Setting(kClipClearValue), "0");
    Click(Item(page, IDC_SETTING_CLIPCLEAR));
    EXPECT_TRUE(Checked(page, IDC_SETTING_CLIPCLEAR));
    EXPECT_EQ(Setting(kClipClearValue), "10");
  }
  // The box fits the page, below the toolbar group.
  CPageSetting& page = editor->SettingPage();
  RECT box, pageRect;
  ASSERT_TRUE(GetWindowRect(Item(page, IDC_SETTING_CLIPCLEAR), &box));
  ASSERT_TRUE(GetClientRect(page.m_hWnd, &pageRect));
  // GetWindowRect gives screen coordinates and GetClientRect client ones. Mapping the rectangle's
  // two corners to the screen makes them comparable.
  MapWindowPoints(page.m_hWnd, nullptr, reinterpret_cast<POINT*>(&pageRect), 2);
  RECT toolbar;
  ASSERT_TRUE(GetWindowRect(Item(page, IDC_SETTING_TOOLBAR), &toolbar));
  EXPECT_GT(box.top, toolbar.bottom);
  EXPECT_LE(box.bottom, pageRect.bottom);
  EXPECT_LE(box.right, pageRect.right);
  // Its text is not cut: the check mark and the text fit the box's width.
  HWND item = Item(page, IDC_SETTING_CLIPCLEAR);
  const std::string text = Text(page, IDC_SETTING_CLIPCLEAR);
  EXPECT_EQ(text, "填充后清除剪贴板");
  HDC dc = GetDC(item);
  // A fresh device context has the system font selected. Without the control's own font the
  // measured width would belong to other letters. The old font goes back in before the context is
  // released.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(item, dc);
  EXPECT_LE(extent.cx + GetSystemMetrics(SM_CXMENUCHECK) + 4, box.right - box.left);
}

TEST_F(PageSettingTest, DifferentEntriesShow57349AndStoreNothing) {
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "yes");
  CPageSetting& page = Open();
  TypeInto(page, IDC_SETTING_PASSWORD, "first");
  TypeInto(page, IDC_SETTING_CONFIRM, "other");
  // 应用 is enabled although the entries differ, since they are compared only at the click.
  EXPECT_TRUE(Enabled(page, IDC_SETTING_APPLY));
  {
    MessageBoxAnswer answer(IDOK);
    Click(Item(page, IDC_SETTING_APPLY));
    RunUntil([&] { return answer.Seen(); });
    RunFor(100);
    EXPECT_EQ(answer.Text(), LoadResString(IDS_PASSWORD_MISMATCH));
  }
  EXPECT_EQ(Setting(kAdmPswValue), "");
  EXPECT_EQ(::GetFocus(), Item(page, IDC_SETTING_PASSWORD));
  // The starting values are the reverse of a selection, so a message that fills in nothing cannot
  // pass. 0 to 5 covers the five characters of "first", ready to be typed over.
  DWORD from = 1, to = 0;
  ::SendMessageA(Item(page, IDC_SETTING_PASSWORD), EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 5u);
}

TEST_F(PageSettingTest, ApplyStoresTheHashedPasswordAndTheEmptyOneAfterDeleting) {
  // The second row types "ab" and takes both letters back. The boxes are empty again, but they
  // have been changed, so 应用 is enabled and stores the hash of the empty password.
  struct Case {
    const char* typed;
    int deleted;  // Backspaces in each box after typing
    const char* stored;
  } cases[] = {{"secret7", 0, "secret7"}, {"ab", 2, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    CloseEditor();
    SavedSettings::Delete(kAdmPswValue);
    WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "yes");
    CPageSetting& page = Open();
    for (int id : {IDC_SETTING_PASSWORD, IDC_SETTING_CONFIRM}) {
      TypeInto(page, id, c.typed);
      for (int i = 0; i < c.deleted; ++i) Key(VK_BACK);
    }
    EXPECT_TRUE(Enabled(page, IDC_SETTING_APPLY));
    Click(Item(page, IDC_SETTING_APPLY));
    const std::string stored = Setting(kAdmPswValue);
    // This holds for the empty password as well: its stored form is a text of its own, unlike a
    // missing value, which reads as "".
    EXPECT_FALSE(stored.empty());
    EXPECT_NE(stored, c.stored);
    EXPECT_TRUE(VerifyPassword(c.stored, stored));
    EXPECT_FALSE(VerifyPassword("wrong", stored));
    EXPECT_FALSE(Enabled(page, IDC_SETTING_APPLY));
    EXPECT_EQ(Text(page, IDC_SETTING_PASSWORD), c.stored);  // the boxes keep their text
  }
}

// Counts the places in this process's private memory where the text lies, in ANSI and in
// UTF-16 form.
int CopiesInMemory(const std::string& text) {
  // Widening letter by letter gives the right UTF-16 form for ASCII text only.
  std::wstring wide(text.begin(), text.end());
  const char* forms[2] = {text.data(), reinterpret_cast<const char*>(wide.data())};
  const size_t sizes[2] = {text.size(), wide.size() * sizeof(wchar_t)};
  int copies = 0;
  MEMORY_BASIC_INFORMATION info;
  // Walks the address space region by region, each query starting where the last region ended,
  // until VirtualQuery fails beyond the highest address a process can use.
  for (const char* at = nullptr; ::VirtualQuery(at, &info, sizeof info) == sizeof info;
       at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
    // Reading a page that is not committed, or a guard page, would raise an exception. Mapped
    // files and program images are not private memory and are left out.
    const bool readable = info.State == MEM_COMMIT && info.Type == MEM_PRIVATE &&
                          (info.Protect & (PAGE_READWRITE | PAGE_READONLY | PAGE_EXECUTE_READWRITE)) &&
                          !(info.Protect & PAGE_GUARD);
    if (!readable) continue;
    const char* begin = static_cast<const char*>(info.BaseAddress);
    const char* end = begin + info.RegionSize;
    // The two buffers searched for lie in private memory themselves, so their own addresses are
    // not counted. The bound keeps each comparison within its region, and the first byte is
    // compared before the slower memcmp.
    for (int f = 0; f < 2; ++f)
      for (const char* p = begin; p + sizes[f] <= end; ++p)
        if (p != forms[f] && *p == forms[f][0] && std::memcmp(p, forms[f], sizes[f]) == 0) ++copies;
  }
  return copies;
}

TEST_F(PageSettingTest, TypedPasswordsAreWipedWhenThePageGoes) {
  WriteRegString(HKEY_LOCAL_MACHINE, kSettingsKey, kConfigPswValue, "yes");
  // The password is put together at run time, so that no copy of it lies in this program.
  std::string password = "Qv";
  password += "8zK";
  password += "w3mJ";
  CPageSetting& page = Open();
  TypeInto(page, IDC_SETTING_PASSWORD, password);
  TypeInto(page, IDC_SETTING_CONFIRM, password);
  Click(Item(page, IDC_SETTING_APPLY));
  ASSERT_TRUE(VerifyPassword(password, Setting(kAdmPswValue)));
  // This also proves that the search can find the text; without it the zero after closing would
  // say nothing.
  ASSERT_GT(CopiesInMemory(password), 0);  // the boxes hold it while the page lives
  CloseEditor();
  EXPECT_EQ(CopiesInMemory(password), 0);
}

}  // namespace
}  // namespace velkor::test
