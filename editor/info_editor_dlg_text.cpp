/*
 * Splices a value into a message template by plain string cutting, with no printf-style formatting
 * involved.
 */
#include "editor/info_editor_dlg_text.h"

namespace velkor {

std::string FillPlaceholder(const std::string& templ, const std::string& value) {
  const std::string::size_type at = templ.find("%s");
  if (at == std::string::npos) return templ;
  return templ.substr(0, at) + value + templ.substr(at + 2);
}

}  // namespace velkor
