/*
 * Joins a bookmark's three fields into one profile value and takes them apart again, and holds the
 * category names.
 */
#include "store/bookmark_value.h"

namespace velkor {

// The position is the category number, and the text is also the section name, so rewording an
// entry would cut off the bookmarks stored under it.
const char* const kBookmarkCategories[kBookmarkCategoryCount] = {
    "搜索引擎", "软件下载", "网上商店", "综合站点", "媒体杂志", "我的酷站", "收藏夹"};

bool IsFavouritesCategory(const std::string& name) {
  return name == kBookmarkCategories[kFavouritesCategory];
}

Bookmark SplitBookmarkValue(const std::string& value) {
  Bookmark bookmark;
  std::string* fields[] = {&bookmark.name, &bookmark.address, &bookmark.note};
  std::size_t start = 0;
  for (std::string* field : fields) {
    std::size_t end = value.find(';', start);
    if (end == std::string::npos) break;
    *field = value.substr(start, end - start);
    start = end + 1;
  }
  return bookmark;
}

std::string BookmarkNameOf(const std::string& value) { return SplitBookmarkValue(value).name; }

std::string BookmarkAddressOf(const std::string& value) {
  return SplitBookmarkValue(value).address;
}

std::string FormatBookmarkValue(const Bookmark& bookmark) {
  return bookmark.name + ";" + bookmark.address + ";" + bookmark.note + ";";
}

std::string FormatNewBookmarkValue(const std::string& name) { return name + ";http://;"; }

}  // namespace velkor
