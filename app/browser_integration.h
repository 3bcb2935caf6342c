#pragma once
// The program beside the browser: opening pages, one context-menu entry and fill page per
// stored login, and the toolbar button served by vlkIePlus.dll. Everything goes through
// files and registry values the browser reads; failures are silent.
// User-interface thread only.
#include <windows.h>

#include <string>

#include "store/info_store.h"

namespace velkor {

// Opens an address or a local file in "Iexplore.exe", maximised, with the target as one
// quoted argument (QuoteBrowserArgument). When the shell finds no such browser (error 2)
// the target goes to its own default handler instead; other failures are ignored.
void OpenInBrowser(const std::string& target);

// OpenInBrowser with another browser program; OpenInBrowser passes "Iexplore.exe".
void OpenInBrowserUsing(const char* browserProgram, const std::string& target);

// The bytes of the program's resource id of type "TXT_HTML"; empty when it is missing.
std::string LoadHtmlResource(UINT id);

// Writes the context-menu entry (HKEY_CURRENT_USER, MenuExt key of the login's entry name,
// default value = script path, "contexts" = 4) and the fill page of one login slot. The
// page is created anew under the Windows temp folder (WriteFreshFile): whatever stands at
// its name, a planted link included, is removed first and never written through.
// An empty or out-of-range slot writes nothing.
void AddLoginMenuEntry(int slot);

// Deletes the entry and the script file of a login name (mapped as AddLoginMenuEntry maps
// it). An empty name does nothing.
void RemoveLoginMenuEntry(const std::string& name);

// Brings the entries in line with the login table after the editor, given the copy of the
// table taken before it opened: every slot whose name, user or password changed loses the
// entry of its old name and gets one for its new fields; unchanged slots are not touched.
// All old entries go before any new one is written, so a name that moved from one slot to
// another keeps its entry; an unchanged login whose entry name was removed because another
// login mapped to the same name gets its entry back.
void SyncLoginMenuEntries(const LoginEntry (&snapshot)[CInfoStore::kLoginSlots]);

// The name of a login's key and script file as the system reads it: MenuEntryName, and
// when the system's code page (codePage) would still see a character that cannot stand in
// one file name (a byte after a lead byte that code page 936 does not take as a trail
// byte, or any other code page), the name with every byte above 0x7F replaced as well.
std::string SystemEntryName(const std::string& loginName, UINT codePage = CP_ACP);

// Leaves the script file of every occupied login slot empty; the keys stay. Like the
// pages themselves, the empty files are made anew: a link at the name is removed, its
// target never touched.
void EmptyLoginScripts();

// Writes the toolbar button's class and extension registration. The class's two default
// values are written every time; "ThreadingModel" and the extension values only while
// "ThreadingModel" is not yet set (3 characters or fewer), so the user's
// "Default Visible" stays.
void RegisterToolbarButton();

}  // namespace velkor
