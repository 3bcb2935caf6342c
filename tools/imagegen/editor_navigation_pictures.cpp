// Pictures of the editor, its about page and the navigation window: the editor's tab
// images, the seven bookmark-category icons, the outlook bar's header face, the bookmark
// icon, the options icon, the list's row-height strip and the about picture.
#include <cmath>

#include "tools/imagegen/pictures.h"

namespace velkor {
namespace imagegen {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kDark = Rgb(40, 40, 48);

// ------------------------------------------------------------ 16 x 16 drawings at x ox
void Key16(Canvas& c, double ox) {
  // Bow and shaft are joined before painting so that they share one outline, with no dark seam
  // where they meet.
  const Shape bow = Ring(ox + 4.5, 8, 2.6, 1.3);
  const Shape shaft = Union(Capsule(ox + 7, 8, ox + 14, 8, 1.1),
                            Union(Capsule(ox + 11.5, 8, ox + 11.5, 11, 0.9), Capsule(ox + 14, 8, ox + 14, 10.5, 0.9)));
  // The grown shape goes down first in the dark colour; the plain one then covers its middle and
  // leaves a rim of about 0.7 pixels. The other order would hide the key.
  c.Paint(Grow(Union(bow, shaft), 0.7), Rgb(120, 80, 0));
  c.Paint(Union(bow, shaft), Rgb(225, 170, 30));
}

void Person16(Canvas& c, double ox) {
  const Shape head = Circle(ox + 8, 5, 3);
  // The rounded box gives the shoulders, and the second box cuts it off at y = 15. With the 0.7
  // outline the figure ends at 15.7, inside the 16-pixel cell.
  const Shape body = Intersect(Box(ox + 2.5, 9, ox + 13.5, 16, 4), Box(ox, 9, ox + 16, 15));
  c.Paint(Grow(Union(head, body), 0.7), Rgb(20, 40, 90));
  c.Paint(head, Rgb(250, 210, 170));
  c.Paint(body, VerticalGradient(9, Rgb(90, 140, 230), 15, Rgb(40, 80, 180)));
}

void Card16(Canvas& c, double ox) {
  c.Paint(Box(ox + 1, 3, ox + 15, 13, 1.5), Rgb(20, 60, 40));
  c.Paint(Box(ox + 2, 4, ox + 14, 12, 1), VerticalGradient(4, Rgb(90, 190, 120), 12, Rgb(30, 120, 70)));
  // From 5.5 to 7.5 the stripe fills pixel row 6 and covers half of rows 5 and 7, which softens
  // its edges.
  c.Paint(Box(ox + 2, 5.5, ox + 14, 7.5), Rgb(30, 40, 40));
  c.Paint(Box(ox + 3.5, 9, ox + 6.5, 10.8, 0.4), Rgb(240, 210, 90));
}

void Globe16(Canvas& c, double ox) {
  c.Paint(Circle(ox + 8, 8, 7), Rgb(20, 60, 130));
  // The gradient is centred up and to the left of the disc, so the light seems to come from there.
  // The smaller radius leaves 0.8 pixels of the dark disc as a rim.
  c.Paint(Circle(ox + 8, 8, 6.2), RadialGradient(ox + 6, 6, 8, Rgb(140, 200, 255), Rgb(40, 110, 210)));
  c.Paint(Polygon({ox + 4, 5, ox + 8, 3.5, ox + 9, 7, ox + 6, 9.5, ox + 4.5, 8}), Rgb(60, 160, 70));
  c.Paint(Polygon({ox + 9.5, 9, ox + 12.5, 8.5, ox + 12, 12, ox + 9.5, 12.5}), Rgb(60, 160, 70));
  c.Paint(Ring(ox + 8, 8, 6.6, 0.45), Rgb(255, 255, 255), 0.35);
}

void Page16(Canvas& c, double ox) {
  // The step from (10, 1.5) to (13.5, 5) cuts off the top right corner; the lighter page repeats
  // it one pixel further in.
  c.Paint(Polygon({ox + 2.5, 1.5, ox + 10, 1.5, ox + 13.5, 5, ox + 13.5, 14.5, ox + 2.5, 14.5}), kDark);
  c.Paint(Polygon({ox + 3.5, 2.5, ox + 9.5, 2.5, ox + 12.5, 5.5, ox + 12.5, 13.5, ox + 3.5, 13.5}), Rgb(255, 255, 245));
  // Each line is 0.8 high and starts on a whole pixel, so it touches one row only: centre 6.5 lies
  // 0.3 inside the first, giving a cover of 0.8. The rows between stay clear.
  for (int i = 0; i < 4; ++i) c.Paint(Box(ox + 5, 6 + 2 * i, ox + 11, 6.8 + 2 * i), Rgb(110, 140, 210));
}

void Gear16(Canvas& c, double ox) {
  std::vector<double> teeth;
  for (int i = 0; i < 32; ++i) {
    const double a = (i * 11.25 + 5.6) * kPi / 180;
    // Points go in pairs, two at the tip radius and two at the root. Four points span 45 degrees,
    // so 32 make eight teeth.
    const double r = (i / 2) % 2 ? 5.2 : 7.2;
    teeth.push_back(ox + 8 + r * std::cos(a));
    teeth.push_back(8 + r * std::sin(a));
  }
  c.Paint(Subtract(Polygon(teeth), Circle(ox + 8, 8, 2.2)), Rgb(90, 95, 110));
  // The lighter face is drawn in by 0.9 at the teeth and its hole is 0.7 wider, so the darker gear
  // shows as a border on both edges.
  c.Paint(Subtract(Grow(Polygon(teeth), -0.9), Circle(ox + 8, 8, 2.9)),
          RadialGradient(ox + 6, 6, 8, Rgb(225, 230, 240), Rgb(150, 155, 170)));
}

void Info16(Canvas& c, double ox) {
  c.Paint(Circle(ox + 8, 8, 7), Rgb(30, 80, 170));
  c.Paint(Circle(ox + 8, 8, 6.2), RadialGradient(ox + 6, 6, 8, Rgb(110, 170, 250), Rgb(40, 100, 200)));
  c.Paint(Circle(ox + 8, 4.6, 1.2), Rgb(255, 255, 255));
  c.Paint(Box(ox + 7, 7, ox + 9, 12.5, 0.4), Rgb(255, 255, 255));
}

void Magnifier16(Canvas& c, double ox) {
  // The handle begins under the lens, about 4.9 from its centre against a radius of 5.3, so the
  // lens must be painted after it to hide that end.
  c.Paint(Capsule(ox + 10, 10, ox + 14.5, 14.5, 1.7), Rgb(110, 70, 30));
  c.Paint(Circle(ox + 6.5, 6.5, 5.3), Rgb(70, 70, 80));
  c.Paint(Circle(ox + 6.5, 6.5, 3.9), RadialGradient(ox + 5, 5, 5, Rgb(235, 245, 255), Rgb(150, 200, 240)));
}

void SoftwareBox16(Canvas& c, double ox) {
  c.Paint(Polygon({ox + 1.5, 5, ox + 8, 1.5, ox + 14.5, 5, ox + 14.5, 12, ox + 8, 15, ox + 1.5, 12}), kDark);
  // The side faces meet the top at y = 8.3 while the top ends at 7.6; the dark silhouette shows
  // through the gap as the edge line.
  c.Paint(Polygon({ox + 2.5, 5.6, ox + 8, 8.3, ox + 8, 14, ox + 2.5, 11.4}), Rgb(200, 120, 40));
  c.Paint(Polygon({ox + 8, 8.3, ox + 13.5, 5.6, ox + 13.5, 11.4, ox + 8, 14}), Rgb(160, 90, 30));
  c.Paint(Polygon({ox + 2.5, 5, ox + 8, 2.5, ox + 13.5, 5, ox + 8, 7.6}), Rgb(240, 170, 80));
  c.Paint(Capsule(ox + 4, 9, ox + 6.5, 10.2, 0.6), Rgb(255, 240, 200));
}

void ShopPage16(Canvas& c, double ox) {
  Page16(c, ox);
  // An open line: handle, slanting side, bottom, then back along the basket. It lies over the
  // page's text lines, so Page16 has to run first.
  c.Paint(Stroke({ox + 4, 6, ox + 5.5, 6, ox + 7, 10.5, ox + 11.5, 10.5, ox + 12, 7.5, ox + 6, 7.5}, 0.7), Rgb(200, 60, 40));
  c.Paint(Circle(ox + 7.5, 12.2, 0.9), Rgb(200, 60, 40));
  c.Paint(Circle(ox + 11, 12.2, 0.9), Rgb(200, 60, 40));
}

void Papers16(Canvas& c, double ox) {
  // Counts down so that the rearmost sheet, shifted by 4 pixels, is painted first and the
  // unshifted one ends up in front.
  for (int i = 2; i >= 0; --i) {
    const double d = 2.0 * i;
    c.Paint(Box(ox + 1.5 + d, 1.5 + d, ox + 10.5 + d, 10.5 + d, 0.5), kDark);
    c.Paint(Box(ox + 2.3 + d, 2.3 + d, ox + 9.7 + d, 9.7 + d), i ? Rgb(230, 230, 220) : Rgb(255, 255, 245));
  }
  for (int i = 0; i < 3; ++i) c.Paint(Box(ox + 3.5, 4 + 1.8 * i, ox + 8.5, 4.7 + 1.8 * i), Rgb(200, 70, 60));
}

void CoolFace16(Canvas& c, double ox) {
  c.Paint(Circle(ox + 8, 8, 7), Rgb(150, 100, 0));
  c.Paint(Circle(ox + 8, 8, 6.2), RadialGradient(ox + 6.5, 6, 8, Rgb(255, 240, 120), Rgb(240, 180, 20)));
  c.Paint(Union(Box(ox + 3, 5.2, ox + 7.5, 8, 1), Box(ox + 8.5, 5.2, ox + 13, 8, 1)), Rgb(20, 20, 30));
  c.Paint(Box(ox + 7, 5.6, ox + 9, 6.4), Rgb(20, 20, 30));
  // Taking away the part of the circle above y = 10.2 leaves the open mouth, which reaches down to
  // 13.2. The teeth are the top 1.1 pixels of that same shape.
  c.Paint(Subtract(Circle(ox + 8, 9, 4.2), Box(ox + 2, 4, ox + 14, 10.2)), Rgb(120, 30, 30));
  c.Paint(Intersect(Circle(ox + 8, 9, 4.2), Box(ox + 4, 10.2, ox + 12, 11.3)), Rgb(255, 255, 255));
}

void BrowserPage16(Canvas& c, double ox) {
  Page16(c, ox);
  // Wipes out the text lines by painting over them. The colour must equal the inner page colour in
  // Page16, or the patch would show.
  c.Paint(Box(ox + 4, 5, ox + 12, 13), Rgb(255, 255, 245));
  c.Paint(Ring(ox + 8, 9.2, 2.8, 0.9), Rgb(30, 110, 210));
  c.Paint(Box(ox + 5.6, 8.9, ox + 10.6, 9.7), Rgb(30, 110, 210));
  // Opens the ring below its bar at the right, again in the page colour, so that ring and bar read
  // as a letter e. The ring and bar must already be there.
  c.Paint(Box(ox + 8.6, 9.7, ox + 11.5, 11), Rgb(255, 255, 245));
  c.Paint(Capsule(ox + 3.6, 12, ox + 12.6, 6.2, 0.5), Rgb(240, 190, 30));
}

void Bookmark16(Canvas& c, double ox) {
  Page16(c, ox);
  std::vector<double> star;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is straight up because y points down. Ten steps of 36 degrees
    // alternate between the outer radius 4.2 and the inner 1.8, giving five points.
    const double a = (-90 + 36 * i) * kPi / 180;
    const double r = i % 2 ? 1.8 : 4.2;
    star.push_back(ox + 9 + r * std::cos(a));
    star.push_back(10 + r * std::sin(a));
  }
  c.Paint(Grow(Polygon(star), 0.5), Rgb(160, 110, 0));
  c.Paint(Polygon(star), Rgb(250, 200, 40));
}

using Draw16 = void (*)(Canvas&, double);

// Draws one 16-pixel cell for each function, in list order, so the order decides the position: the
// seventh picture starts at x = 96. Paint does not clip to a cell, so a drawing that leaves its
// own spills into the next. Pixels with alpha below 128 take the key colour.
Bytes Strip16(std::initializer_list<Draw16> draws, int keyR, int keyG, int keyB) {
  Canvas c(16 * static_cast<int>(draws.size()), 16);
  int i = 0;
  for (Draw16 d : draws) d(c, 16.0 * i++);
  return EncodeKeyedBmp(c, keyR, keyG, keyB);
}

// ------------------------------------------------------------ outlook bar header face
Bytes FolderHeader() {
  const int w = 195, h = 25;
  Canvas c(w, h);
  c.Paint(Box(0, 0, w, h), VerticalGradient(0, Rgb(222, 222, 226), h, Rgb(178, 178, 186)));
  // Lighter swirls: loose arcs across the face.
  for (int i = 0; i < 7; ++i) {
    // The centres alternate between 6 pixels above the face and 5 below it, so only parts of the
    // rings appear, as arcs from both edges.
    const double cx = 14 + 30 * i, cy = i % 2 ? 30 : -6;
    c.Paint(Ring(cx, cy, 17 + 3 * (i % 3), 1.3), Rgb(245, 245, 248), 0.55);
    c.Paint(Ring(cx + 9, cy, 9, 0.8), Rgb(240, 240, 245), 0.4);
  }
  // The light top line and dark bottom line come after the swirls, which would otherwise run
  // across them.
  c.Paint(Box(0, 0, w, 1), Rgb(250, 250, 252));
  c.Paint(Box(0, h - 1, w, h), Rgb(120, 120, 130));
  return EncodeKeyedBmp(c);
}

// ------------------------------------------------------------ options icon
Canvas OptionsIcon(int size) {
  Canvas c(size, size);
  // Coordinates are those of a 16-pixel drawing times s, which is 2 for size 32. Each size is
  // drawn anew instead of being scaled, so the edge blend stays one pixel wide.
  const double s = size / 16.0;
  std::vector<double> teeth;
  for (int i = 0; i < 32; ++i) {
    const double a = (i * 11.25 + 5.6) * kPi / 180;
    const double r = ((i / 2) % 2 ? 5.2 : 7.4) * s;
    teeth.push_back(8 * s + r * std::cos(a));
    teeth.push_back(8 * s + r * std::sin(a));
  }
  c.Paint(Subtract(Polygon(teeth), Circle(8 * s, 8 * s, 2.2 * s)), Rgb(70, 75, 95));
  c.Paint(Subtract(Grow(Polygon(teeth), -0.9 * s), Circle(8 * s, 8 * s, 2.9 * s)),
          RadialGradient(6 * s, 6 * s, 8 * s, Rgb(230, 235, 245), Rgb(140, 150, 175)));
  return c;
}

// ------------------------------------------------------------ about picture
Bytes AboutPicture() {
  const int w = 58, h = 44;
  Canvas c(w, h);
  // Covers the whole canvas, so the corners outside the rounded panel get this colour and no pixel
  // is left transparent.
  c.Paint(Box(0, 0, w, h), Rgb(212, 208, 200));
  c.Paint(Box(1, 1, w - 1, h - 1, 6), Rgb(20, 50, 110));
  c.Paint(Box(2, 2, w - 2, h - 2, 5), VerticalGradient(2, Rgb(90, 160, 240), h - 2, Rgb(30, 80, 170)));
  // The program's V with its key, as on the icon.
  c.Paint(Stroke({15, 8, 29, 35, 43, 8}, 3.4), Rgb(255, 255, 255));
  // The key overlaps the V's left arm and therefore has to be painted after it. Both bits hang
  // from the shaft at x = 40 and 45, the first one longer.
  c.Paint(Ring(17, 31, 4.2, 1.7), Rgb(250, 200, 40));
  c.Paint(Capsule(21, 31, 47, 31, 1.6), Rgb(250, 200, 40));
  c.Paint(Capsule(40, 31, 40, 36, 1.4), Rgb(250, 200, 40));
  c.Paint(Capsule(45, 31, 45, 35, 1.4), Rgb(250, 200, 40));
  return EncodeKeyedBmp(c);
}

}  // namespace

// Assigns by name, so an entry already in the map under the same name is replaced; other entries
// stay as they are.
void AddEditorAndNavigationPictures(std::map<std::string, Bytes>& files) {
  files["editor_tabs.bmp"] = Strip16({Key16, Person16, Card16, Globe16, Page16, Gear16, Info16}, 192, 192, 192);
  files["category_icons.bmp"] = Strip16({Magnifier16, SoftwareBox16, ShopPage16, Globe16, Papers16,
                                         CoolFace16, BrowserPage16}, 255, 0, 255);
  files["folder_header.bmp"] = FolderHeader();
  files["bookmark_icon.bmp"] = Strip16({Bookmark16}, 255, 0, 255);
  // EncodeIcon takes pointers, so both canvases are named variables that live through the call.
  const Canvas options32 = OptionsIcon(32), options16 = OptionsIcon(16);
  files["options.ico"] = EncodeIcon({&options32, &options16});
  // Nothing is painted on this canvas, so each of its 16 pixels becomes the key colour, here
  // white.
  files["row_height.bmp"] = EncodeKeyedBmp(Canvas(1, 16), 255, 255, 255);
  files["about.bmp"] = AboutPicture();
}

}  // namespace imagegen
}  // namespace velkor
