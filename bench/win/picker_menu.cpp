// Building the picker's personal menu (ten records and 50 notes of the note folder, from
// menu resource 165), side by side with bare references:
//   - the menu as the picker builds it each time (the note names kept since the folder has
//     not changed) against a bare loop of AppendMenuA calls from texts in memory;
//   - listing the note folder, as its own figure: the note folder's listing against a bare
//     FindFirstFileA / FindNextFileA loop;
//   - the menu with the folder listed anew each time, against the bare listing plus the
//     bare loop (both list the folder).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/win/ratio_line.h"
#include "framework/menu.h"
#include "picker/info_picker_dlg.h"
#include "store/info_store.h"
#include "store/note_folder.h"
#include "store/program_paths.h"
#include "tests/win_support/files.h"
#include "tests/win_support/temp_folder.h"

using namespace velkor;

namespace {

constexpr int kRounds = 7;
constexpr int kBuildsPerRound = 200;

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// 50 notes in a fresh folder, last changed an hour ago.
void FillNoteFolder(const test::TempFolder& folder) {
  for (int i = 0; i < 50; ++i) test::WriteWholeFile(folder.File("备注" + std::to_string(i) + ".txt"), "value");
  HANDLE h = CreateFileA(folder.path().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  t.QuadPart -= 3600ull * 10000000ull;
  const FILETIME back{t.LowPart, t.HighPart};
  SetFileTime(h, nullptr, nullptr, &back);
  CloseHandle(h);
}

// The note names of the folder with a bare search loop.
std::vector<std::string> BareListing(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*.txt").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const size_t length = strlen(found.cFileName);
    if (length > 4) names.emplace_back(found.cFileName, length - 4);
  } while (names.size() < 50 && FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// Best per-call time of two alternating loops over the rounds (both see the same machine).
template <class Ours, class Reference>
void Measure(const char* what, Ours ours, Reference reference) {
  double bestOurs = 1e9, bestReference = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBuildsPerRound; ++i) ours();
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBuildsPerRound; ++i) reference();
    auto t2 = std::chrono::steady_clock::now();
    bestOurs = std::min(bestOurs, Seconds(t1 - t0) / kBuildsPerRound);
    bestReference = std::min(bestReference, Seconds(t2 - t1) / kBuildsPerRound);
  }
  bench::PrintRatio(what, bestOurs * 1e6, bestReference * 1e6, "us");
}

}  // namespace

int main() {
  const test::TempFolder folder("velkor_bench_notes");
  FillNoteFolder(folder);
  ThePaths().customInfoFolder = folder.path() + "\\";
  CInfoStore& store = TheInfoStore();
  for (int slot = 0; slot < CInfoStore::kPersonalSlots; ++slot) {
    store.personal[slot].name = "资料" + std::to_string(slot);
    for (int f = 0; f < 10; ++f) store.personal[slot].fields[f] = "value " + std::to_string(f);
  }

  CInfoPickerDlg picker(nullptr, nullptr);  // no window: only its menu building is used
  // The reference gets the same texts, already in memory.
  picker.ReadNoteNames();
  std::vector<std::string> noteNames;
  for (const std::string& n : picker.NoteNames())
    if (!n.empty()) noteNames.push_back(n);
  std::vector<std::string> recordNames;
  for (const PersonalEntry& p : store.personal) recordNames.push_back(p.name);

  int items = 0;
  auto bareMenu = [&](const std::vector<std::string>& names) {
    HMENU popup = CreatePopupMenu();
    for (size_t r = 0; r < recordNames.size(); ++r) {
      HMENU sub = CreatePopupMenu();
      for (int f = 0; f < 10; ++f) AppendMenuA(sub, MF_STRING, 40100 + 10 * r + f, kPersonalLabels[f]);
      AppendMenuA(popup, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), recordNames[r].c_str());
    }
    HMENU notes = CreatePopupMenu();
    for (size_t i = 0; i < names.size(); ++i) AppendMenuA(notes, MF_STRING, 40300 + i, names[i].c_str());
    AppendMenuA(popup, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(notes), "自定义信息");
    items += GetMenuItemCount(popup);
    DestroyMenu(popup);
  };
  auto pickerMenu = [&] {
    CMenu menu;
    picker.BuildValueMenu(PickMenuKind::kPersonal, &menu);
    items += GetMenuItemCount(menu.GetSubMenuHandle(0));
  };
  const std::string notesFolder = ThePaths().customInfoFolder;

  std::printf("personal menu: 10 records + %zu notes; best of %d rounds x %d builds\n",
              noteNames.size(), kRounds, kBuildsPerRound);
  Measure("personal menu as the picker builds it (folder unchanged)",
          [&] { picker.ReadNoteNames(); pickerMenu(); }, [&] { bareMenu(noteNames); });
  Measure("note folder listing, 50 notes",
          [&] { items += static_cast<int>(CNoteFolder(notesFolder).ListNoteNames(50).size()); },
          [&] { items += static_cast<int>(BareListing(notesFolder).size()); });
  Measure("personal menu with the folder listed anew",
          [&] {
            picker.NoteNameCache().Forget();
            picker.ReadNoteNames();
            pickerMenu();
          },
          [&] { bareMenu(BareListing(notesFolder)); });
  std::printf("(items seen: %d)\n", items);
  return 0;
}
