#pragma once
// Text helpers of the editor's own pages (custom notes, bookmarks, options).
#include <string>

namespace velkor {

// templ with its first "%s" replaced by value (the text of a message such as string
// 57348); templ unchanged when it holds none. value is taken as it is, never as a format.
std::string FillPlaceholder(const std::string& templ, const std::string& value);

}  // namespace velkor
