/*
 * Keeps the browser's menu keys and fill pages in step with the login table, opens pages and
 * registers the toolbar button. A login's name becomes an entry name through SystemEntryName, and
 * adding, removing and emptying share that mapping, so they meet at the same key and page. Key
 * formats and the page template come from the program's resources, and the texts are put together
 * by the fill-script functions. SyncLoginMenuEntries is built on the removal and writing of single
 * entries and depends on their order.
 */
#include "app/browser_integration.h"

#include <shellapi.h>

#include <cwchar>
#include <set>

#include "app/browser_argument.h"
#include "app/fill_script.h"
#include "framework/win_app.h"
#include "res/resource_ids.h"
#include "store/program_paths.h"
#include "store/registry.h"
#include "store/win_file.h"

namespace velkor {

namespace {

constexpr UINT kMenuExtKeyFormat = IDS_MENU_EXT_KEY;     // "Software\...\MenuExt\%s"
constexpr UINT kDataLineFormat = IDS_FILL_DATA_LINE;     // str1="%s" CR LF str2="%s"
constexpr UINT kExtensionsKey = IDS_EXTENSIONS_KEY;      // "SOFTWARE\...\Extensions\"
constexpr UINT kButtonClassId = IDS_TOOLBAR_CLSID;
constexpr UINT kToolbarHostClassId = IDS_TOOLBAR_INPROC;
constexpr UINT kThreadingModel = IDS_THREADING_MODEL;
constexpr UINT kDefaultVisible = IDS_DEFAULT_VISIBLE;
constexpr UINT kFillPage = IDR_FILL_PAGE;
constexpr DWORD kFormControlsContext = 4;

// True when the system reads name as characters that can all stand in one file name.
bool ReadsAsOneName(const std::string& name, UINT codePage) {
  // The first call only measures. MB_ERR_INVALID_CHARS makes it return 0 for bytes the code page
  // cannot decode, and an empty name gives 0 too, so both are refused.
  int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(),
                                   static_cast<int>(name.size()), nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                      &wide[0], length);
  if (wide == L"." || wide == L"..") return false;
  // Testing wide characters instead of bytes keeps a trail byte 0x5C of a double-byte character
  // from being taken for a backslash.
  for (wchar_t c : wide)
    if (c < 0x20 || c == 0x7F || wcschr(L"\\/:*?\"<>|", c)) return false;
  return true;
}

// The password counts as well because the page holds it: a new password under an old name still
// needs a new page.
bool SameFields(const LoginEntry& a, const LoginEntry& b) {
  return a.name == b.name && a.user == b.user && a.password == b.password;
}

}  // namespace

std::string SystemEntryName(const std::string& loginName, UINT codePage) {
  std::string entry = MenuEntryName(loginName);
  if (ReadsAsOneName(entry, codePage)) return entry;
  for (char& c : entry)
    if (static_cast<unsigned char>(c) > 0x7F) c = '_';
  // A replaced lead byte can leave its trail byte behind as a character of its own: 0x81 0x5C
  // becomes an underscore and a real backslash. The second pass maps such leftovers.
  return MenuEntryName(entry);
}

void OpenInBrowserUsing(const char* browserProgram, const std::string& target) {
  const std::string argument = QuoteBrowserArgument(target);
  INT_PTR result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(nullptr, "open", browserProgram, argument.c_str(), nullptr, SW_SHOWMAXIMIZED));
  // Here the target is the thing to open, not a parameter, so it goes without the added quotes and
  // with its original text.
  if (result == SE_ERR_FNF)
    ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void OpenInBrowser(const std::string& target) { OpenInBrowserUsing("Iexplore.exe", target); }

std::string LoadHtmlResource(UINT id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "TXT_HTML");
  if (!found) return {};
  DWORD size = SizeofResource(module, found);
  HGLOBAL loaded = LoadResource(module, found);
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (!bytes || size == 0) return {};
  // The size is passed along because resource data need not end in a zero byte.
  return std::string(bytes, size);
}

void AddLoginMenuEntry(int slot) {
  if (slot < 0 || slot >= CInfoStore::kLoginSlots) return;
  const LoginEntry& login = TheInfoStore().logins[slot];
  if (login.IsEmpty()) return;
  const std::string windows = WindowsFolder();
  const std::string keyFormat = LoadResString(kMenuExtKeyFormat);
  if (windows.empty() || keyFormat.empty()) return;
  const std::string entry = SystemEntryName(login.name);
  const std::string scriptPath = ScriptFilePath(windows, entry);
  // The page is put together in memory first. If its resource is missing, the result is an empty
  // page, and the key and file are still written.
  const std::string page = InsertDataLine(
      LoadHtmlResource(kFillPage), FormatDataLine(LoadResString(kDataLineFormat), login.user, login.password));
  const std::string key = MenuEntryKey(keyFormat, entry);
  WriteRegString(HKEY_CURRENT_USER, key.c_str(), nullptr, scriptPath);
  WriteRegDword(HKEY_CURRENT_USER, key.c_str(), "contexts", kFormControlsContext);
  // The temp folder is open to every user: a link planted at the page's name is removed,
  // never written through.
  WriteFreshFile(scriptPath, page);
}

void RemoveLoginMenuEntry(const std::string& name) {
  if (name.empty()) return;
  const std::string entry = SystemEntryName(name);
  const std::string keyFormat = LoadResString(kMenuExtKeyFormat);
  // Key and file are handled apart: a missing key format still lets the file go, and an unknown
  // Windows folder still lets the key go.
  if (!keyFormat.empty())
    RegDeleteKeyA(HKEY_CURRENT_USER, MenuEntryKey(keyFormat, entry).c_str());
  const std::string windows = WindowsFolder();
  if (!windows.empty()) RemoveFileFreshly(ScriptFilePath(windows, entry));
}

void SyncLoginMenuEntries(const LoginEntry (&snapshot)[CInfoStore::kLoginSlots]) {
  const LoginEntry* table = TheInfoStore().logins;
  bool changed[CInfoStore::kLoginSlots] = {};
  // Both sets hold entry names, not login names, since two logins can share one entry.
  std::set<std::string> removed, added;
  for (int i = 0; i < CInfoStore::kLoginSlots; ++i) {
    changed[i] = !SameFields(snapshot[i], table[i]);
    if (changed[i] && !snapshot[i].IsEmpty()) {
      RemoveLoginMenuEntry(snapshot[i].name);
      removed.insert(SystemEntryName(snapshot[i].name));
    }
  }
  // This needs its own loop: if slot 0 changes from "a" to "b" while slot 3 changes from "b" to
  // "a", a single loop would write "b" for slot 0 and then delete it as slot 3's old name.
  for (int i = 0; i < CInfoStore::kLoginSlots; ++i) {
    if (changed[i] && !table[i].IsEmpty()) {
      AddLoginMenuEntry(i);
      added.insert(SystemEntryName(table[i].name));
    }
  }
  // If slots 1 and 5 are both named "mail" and slot 1 is cleared, the first loop deletes the entry
  // they share; slot 5 is unchanged, so only this loop writes it again.
  for (int i = 0; i < CInfoStore::kLoginSlots; ++i) {
    if (changed[i] || table[i].IsEmpty()) continue;
    const std::string entry = SystemEntryName(table[i].name);
    // A name already in added belongs to a slot written before, so of several unchanged logins
    // sharing an entry the lowest slot gets it.
    if (removed.count(entry) && !added.count(entry)) {
      AddLoginMenuEntry(i);
      added.insert(entry);
    }
  }
}

void EmptyLoginScripts() {
  const std::string windows = WindowsFolder();
  if (windows.empty()) return;
  for (const LoginEntry& login : TheInfoStore().logins)
    if (!login.IsEmpty())
      WriteFreshFile(ScriptFilePath(windows, SystemEntryName(login.name)), std::string());
}

void RegisterToolbarButton() {
  const std::string buttonClass = LoadResString(kButtonClassId);
  const std::string programFolder = ProgramFolder();
  // Without the program's folder the server would be registered at the drive root.
  if (buttonClass.empty() || programFolder.empty()) return;
  const std::string classKey = "CLSID\\" + buttonClass;
  const std::string serverKey = classKey + "\\InprocServer32";
  const std::string threadingModel = LoadResString(kThreadingModel);
  WriteRegString(HKEY_CLASSES_ROOT, classKey.c_str(), nullptr, "vlkIePlus");
  WriteRegString(HKEY_CLASSES_ROOT, serverKey.c_str(), nullptr, programFolder + "\\vlkIePlus.dll");
  // "Apartment" has 9 characters, so once it is stored later runs return here and leave the
  // extension values alone.
  if (ReadRegString(HKEY_CLASSES_ROOT, serverKey.c_str(), threadingModel.c_str()).size() > 3) return;
  WriteRegString(HKEY_CLASSES_ROOT, serverKey.c_str(), threadingModel.c_str(), "Apartment");
  const std::string extensionKey = LoadResString(kExtensionsKey) + buttonClass;
  const char* key = extensionKey.c_str();
  WriteRegString(HKEY_LOCAL_MACHINE, key, "ButtonText", "Velkor");
  WriteRegString(HKEY_LOCAL_MACHINE, key, "ClsidExtension", buttonClass);
  WriteRegString(HKEY_LOCAL_MACHINE, key, "CLSID", LoadResString(kToolbarHostClassId));
  WriteRegString(HKEY_LOCAL_MACHINE, key, LoadResString(kDefaultVisible).c_str(), "Yes");
  WriteRegString(HKEY_LOCAL_MACHINE, key, "HotIcon", ",2");
  WriteRegString(HKEY_LOCAL_MACHINE, key, "Icon", ",2");
}

}  // namespace velkor
