#pragma once
// A bookmark of a list category as one profile value "name;address;note;", and the
// table of bookmark categories. Platform-free. Fields are neither quoted nor escaped:
// a ';' typed into a field splits the fields differently when read back.
#include <string>

namespace velkor {

struct Bookmark {
  std::string name, address, note;
};

constexpr int kBookmarkCategoryCount = 7;
constexpr int kListCategoryCount = 6;  // categories 0-5 live in "urls.nvi"
constexpr int kFavouritesCategory = 6;
// 搜索引擎, 软件下载, 网上商店, 综合站点, 媒体杂志, 我的酷站, 收藏夹 (CP936); also the
// section names of "urls.nvi".
extern const char* const kBookmarkCategories[kBookmarkCategoryCount];
// True when name is "收藏夹" byte for byte.
bool IsFavouritesCategory(const std::string& name);

// The name, address and note: the texts before the first, second and third ';'. A field
// whose closing ';' is missing reads as empty, and so does every field after it.
Bookmark SplitBookmarkValue(const std::string& value);
// The text before the first ';'; empty when there is none.
std::string BookmarkNameOf(const std::string& value);
// The text between the first and the second ';'; empty when either is missing.
std::string BookmarkAddressOf(const std::string& value);

// "%s;%s;%s;" of name, address and note.
std::string FormatBookmarkValue(const Bookmark& bookmark);
// "%s;http://;" of name: a bookmark created and never saved.
std::string FormatNewBookmarkValue(const std::string& name);

}  // namespace velkor
