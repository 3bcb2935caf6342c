// Feeds arbitrary bytes to the side-bar menu's template reader. The reader must stay inside
// the bytes, build a well-formed tree (items only go to open menus, each popup is finished
// once, after its items), and a tree it accepts, written back as a template, reads back the
// same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controls/side_bar_menu_core.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using namespace velkor::sidebar;

using velkor::fuzz::Require;

struct Item {
  std::u16string text;
  unsigned flags, id;
};

// Records the tree and checks the order of the calls.
class TreeRecorder : public MenuTreeSink {
 public:
  std::vector<std::vector<Item>> menus{{}};
  std::vector<bool> finished{false};
  std::vector<bool> attached{true};  // menu 0 is the one being loaded
  int failAfter = -1;                // CreatePopup fails once this many popups exist

  int CreatePopup() override {
    if (failAfter >= 0 && static_cast<int>(menus.size()) - 1 >= failAfter) return -1;
    menus.emplace_back();
    finished.push_back(false);
    attached.push_back(false);
    return static_cast<int>(menus.size()) - 1;
  }
  bool Append(int menu, const std::u16string& text, unsigned flags, unsigned id) override {
    Require(menu >= 0 && menu < static_cast<int>(menus.size()));
    Require(!finished[menu] && attached[menu]);
    Require((flags & kFlagEnd) == 0);
    if (flags & kFlagPopup) {
      // A popup item names the popup created just before it, still empty and not yet used.
      Require(id == menus.size() - 1 && !attached[id] && menus[id].empty());
      attached[id] = true;
    }
    menus[menu].push_back({text, flags, id});
    return true;
  }
  void Finish(int menu) override {
    Require(menu >= 0 && menu < static_cast<int>(menus.size()));
    Require(!finished[menu] && !menus[menu].empty());
    for (const Item& item : menus[menu])
      if (item.flags & kFlagPopup) Require(finished[item.id]);
    finished[menu] = true;
  }
};

void PutWord(std::string& out, unsigned w) {
  out += static_cast<char>(w & 0xFF);
  out += static_cast<char>((w >> 8) & 0xFF);
}

void WriteMenu(const TreeRecorder& tree, int menu, std::string& out) {
  const std::vector<Item>& items = tree.menus[menu];
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    PutWord(out, item.flags | (i + 1 == items.size() ? kFlagEnd : 0));
    if (!(item.flags & kFlagPopup)) PutWord(out, item.id);
    for (char16_t c : item.text) PutWord(out, c);
    PutWord(out, 0);
    if (item.flags & kFlagPopup) WriteMenu(tree, static_cast<int>(item.id), out);
  }
}

bool SameTree(const TreeRecorder& a, const TreeRecorder& b) {
  if (a.menus.size() != b.menus.size()) return false;
  for (size_t m = 0; m < a.menus.size(); ++m) {
    if (a.menus[m].size() != b.menus[m].size()) return false;
    for (size_t i = 0; i < a.menus[m].size(); ++i) {
      const Item &x = a.menus[m][i], &y = b.menus[m][i];
      if (x.text != y.text || x.flags != y.flags || x.id != y.id) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so that any read past the end is caught.
  std::vector<uint8_t> bytes(data, data + size);
  const uint8_t* begin = bytes.empty() ? nullptr : bytes.data();

  TreeRecorder tree;
  const bool ok = ReadMenuTemplate(begin, bytes.size(), tree);
  if (ok) {
    for (size_t m = 0; m < tree.menus.size(); ++m) Require(tree.finished[m] && tree.attached[m]);
    std::string again;
    PutWord(again, 0);
    PutWord(again, 0);
    WriteMenu(tree, 0, again);
    // Whatever followed the last item was not read.
    Require(again.size() <= size);
    TreeRecorder reread;
    Require(ReadMenuTemplate(reinterpret_cast<const uint8_t*>(again.data()), again.size(), reread));
    Require(SameTree(tree, reread));
    // The same items written after a header with an offset read the same.
    std::string shifted = again.substr(0, 2);
    PutWord(shifted, 6);
    shifted += std::string(6, '\xAA') + again.substr(4);
    TreeRecorder reshifted;
    Require(ReadMenuTemplate(reinterpret_cast<const uint8_t*>(shifted.data()), shifted.size(), reshifted));
    Require(SameTree(tree, reshifted));
    // Cut short, the template is refused.
    TreeRecorder cut;
    Require(!ReadMenuTemplate(reinterpret_cast<const uint8_t*>(again.data()), again.size() - 1, cut));
    // A sink that cannot make popups makes the reader fail when there are any.
    if (tree.menus.size() > 1) {
      TreeRecorder refusing;
      refusing.failAfter = 0;
      Require(!ReadMenuTemplate(begin, bytes.size(), refusing));
    }
  }
  return 0;
}
