#pragma once
// CPageAbout: the editor's about page 关于 (template 133): the product line, the program's
// picture and two contact links, the author's (control 1040) and support's (1041), on a
// white panel.
#include <windows.h>

#include "controls/hyper_link.h"
#include "framework/property_page.h"

namespace velkor {

// The contact addresses behind the links.
extern const char kAboutAuthorTarget[];   // "mailto:design@velkor.example.com"
extern const char kAboutSupportTarget[];  // "mailto:support@velkor.example.com"

class CPageAbout : public CPropertyPage {
 public:
  CPageAbout();

  // Attaches the two links to their controls.
  void DoDataExchange() override;
  // Gives the links their targets and the hover colour.
  BOOL OnInitDialog() override;
  // Static controls (the links included, after they chose their text colour) are drawn
  // on white.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CHyperLink& AuthorLink() { return m_authorLink; }
  CHyperLink& SupportLink() { return m_supportLink; }

 private:
  CHyperLink m_supportLink;
  CHyperLink m_authorLink;
};

}  // namespace velkor
