// Building the picker's personal menu (ten records and 50 notes listed from the note
// folder, from menu resource 165) against a bare loop of AppendMenuA calls that makes the
// same items from texts already in memory. Prints both times and their ratio.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/menu.h"
#include "picker/info_picker_dlg.h"
#include "store/info_store.h"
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

// 50 notes in a fresh folder.
void FillNoteFolder(const test::TempFolder& folder) {
  for (int i = 0; i < 50; ++i) test::WriteWholeFile(folder.File("备注" + std::to_string(i) + ".txt"), "value");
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
  auto ours = [&] {
    picker.ReadNoteNames();
    CMenu menu;
    picker.BuildValueMenu(PickMenuKind::kPersonal, &menu);
    items += GetMenuItemCount(menu.GetSubMenuHandle(0));
  };
  auto reference = [&] {
    HMENU popup = CreatePopupMenu();
    for (size_t r = 0; r < recordNames.size(); ++r) {
      HMENU sub = CreatePopupMenu();
      for (int f = 0; f < 10; ++f) AppendMenuA(sub, MF_STRING, 40100 + 10 * r + f, kPersonalLabels[f]);
      AppendMenuA(popup, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), recordNames[r].c_str());
    }
    HMENU notes = CreatePopupMenu();
    for (size_t i = 0; i < noteNames.size(); ++i) AppendMenuA(notes, MF_STRING, 40300 + i, noteNames[i].c_str());
    AppendMenuA(popup, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(notes), "自定义信息");
    items += GetMenuItemCount(popup);
    DestroyMenu(popup);
  };

  // Rounds alternate between the two so that both see the same machine; the best round counts.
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
  std::printf("personal menu, 10 records + %zu notes, %d builds x %d rounds (best round)\n",
              noteNames.size(), kBuildsPerRound, kRounds);
  std::printf("  picker (list folder + resource menu + model): %9.1f us per menu\n", bestOurs * 1e6);
  std::printf("  bare AppendMenuA from texts in memory:        %9.1f us per menu\n", bestReference * 1e6);
  std::printf("  ratio: %.2f\n", bestOurs / bestReference);
  std::printf("  (items seen: %d)\n", items);
  return 0;
}
