/*
 * Paints pictures from geometric shapes, layer by layer, and collects the encoded bytes in a map
 * from file name to contents. MakeAllPictures drives it: the drawing helpers fill a canvas, where
 * later paint covers earlier paint, so outlines and backgrounds come first. The picker's small
 * pictures start as cut-outs of one shared face canvas, taken at the positions where they will
 * sit, so the face must be painted before them. The banner takes another path: its frames are
 * reduced to palette indices here, and the GIF encoder receives those instead of canvases.
 */
#include "tools/imagegen/pictures.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace imagegen {

namespace {

const Color kInk = Rgb(40, 40, 48);

// ---------------------------------------------------------------- menu icons
void DrawCheck(Canvas& c, double ox) {
  // ox is the left edge of the icon's 24-pixel cell in the strip. The menu drawing functions add
  // it to x coordinates only, since the icons share one row.
  c.Paint(Stroke({ox + 5, 12.5, ox + 10, 17.5, ox + 19, 6.5}, 1.9), Rgb(20, 90, 30));
}

void DrawEditor(Canvas& c, double ox) {
  // A notebook with ruled lines and a pencil laid across it.
  c.Paint(Box(ox + 3, 3, ox + 17, 21, 1.5), kInk);
  c.Paint(Box(ox + 4, 4, ox + 16, 20, 1), Rgb(255, 250, 220));
  // The step of 3 with a height of 1 gives rules at y 8 to 9, 11 to 12, 14 to 15 and 17 to 18, all
  // inside the page, which ends at 20.
  for (int i = 0; i < 4; ++i) c.Paint(Box(ox + 6, 8 + 3 * i, ox + 14, 9 + 3 * i), Rgb(110, 140, 210));
  c.Paint(Box(ox + 3, 3, ox + 5, 21), Rgb(200, 60, 50));
  const Shape body = Capsule(ox + 20.5, 3.5, ox + 11, 15, 2.2);
  // The enlarged dark copy goes down first, so that the yellow body painted over it leaves a rim
  // 0.8 wide as the outline.
  c.Paint(Grow(body, 0.8), kInk);
  c.Paint(body, Rgb(250, 200, 40));
  c.Paint(Capsule(ox + 20.5, 3.5, ox + 19.5, 4.7, 2.2), Rgb(240, 130, 150));
  c.Paint(Polygon({ox + 9.6, 13.4, ox + 12.6, 16.4, ox + 8, 19}), Rgb(230, 200, 160));
  c.Paint(Polygon({ox + 8.6, 16.5, ox + 10, 17.9, ox + 8, 19}), kInk);
}

void DrawHome(Canvas& c, double ox) {
  const Color wall = Rgb(245, 225, 180);
  c.Paint(Box(ox + 5, 11, ox + 19, 21), kInk);
  c.Paint(Box(ox + 6, 11, ox + 18, 20), wall);
  c.Paint(Box(ox + 10, 14, ox + 14, 20), Rgb(140, 80, 40));
  c.Paint(Box(ox + 15, 13, ox + 17, 15.5), Rgb(110, 170, 230));
  c.Paint(Box(ox + 15.5, 4, ox + 18, 9), Rgb(150, 60, 40));
  c.Paint(Stroke({ox + 2.5, 12.5, ox + 12, 3.5, ox + 21.5, 12.5}, 1.8), Rgb(200, 50, 40));
}

void DrawAbout(Canvas& c, double ox) {
  c.Paint(Circle(ox + 12, 12, 10), Rgb(30, 80, 170));
  c.Paint(Circle(ox + 12, 12, 9), RadialGradient(ox + 10, 9, 11, Rgb(110, 170, 250), Rgb(40, 100, 200)));
  c.Paint(Circle(ox + 12, 7, 1.7), Rgb(255, 255, 255));
  c.Paint(Box(ox + 10.5, 10, ox + 13.5, 18, 0.5), Rgb(255, 255, 255));
}

void DrawExit(Canvas& c, double ox) {
  c.Paint(Circle(ox + 12, 12, 10), Rgb(150, 20, 20));
  c.Paint(Circle(ox + 12, 12, 9), RadialGradient(ox + 10, 9, 11, Rgb(250, 110, 100), Rgb(200, 40, 30)));
  c.Paint(Capsule(ox + 8, 8, ox + 16, 16, 1.6), Rgb(255, 255, 255));
  c.Paint(Capsule(ox + 16, 8, ox + 8, 16, 1.6), Rgb(255, 255, 255));
}

void DrawSearch(Canvas& c, double ox) {
  // A magnifier over a small key.
  c.Paint(Capsule(ox + 14.5, 14.5, ox + 20.5, 20.5, 2.2), Rgb(110, 70, 30));
  c.Paint(Circle(ox + 10, 10, 7.5), Rgb(70, 70, 80));
  c.Paint(Circle(ox + 10, 10, 5.5), RadialGradient(ox + 8, 8, 7, Rgb(235, 245, 255), Rgb(150, 200, 240)));
  c.Paint(Ring(ox + 8.7, 10, 1.6, 0.7), Rgb(210, 160, 20));
  c.Paint(Capsule(ox + 10.3, 10, ox + 13.2, 10, 0.7), Rgb(210, 160, 20));
  c.Paint(Capsule(ox + 12.6, 10, ox + 12.6, 11.6, 0.6), Rgb(210, 160, 20));
}

void DrawSpare(Canvas& c, double ox) {
  std::vector<double> star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart, alternate between radius 10 and 4.2. Starting at -90 degrees
    // points the star up, because y grows downward: corner 0 lies at (ox + 12, 2.5) and corner 1
    // near (ox + 14.5, 9.1).
    const double a = (-90 + 36 * i) * 3.14159265358979323846 / 180;
    const double r = i % 2 ? 4.2 : 10;
    star.push_back(ox + 12 + r * std::cos(a));
    star.push_back(12.5 + r * std::sin(a));
  }
  c.Paint(Grow(Polygon(star), 0.8), Rgb(160, 110, 0));
  c.Paint(Polygon(star), RadialGradient(ox + 11, 10, 10, Rgb(255, 245, 150), Rgb(240, 180, 20)));
}

Bytes MenuIcons() {
  Canvas c(168, 24);
  // The position in this array decides the cell in the strip: DrawExit has index 4 and starts at x
  // 96. Adding an icon means changing the array, the loop bound and the canvas width of 7 * 24 =
  // 168 together.
  void (*draw[])(Canvas&, double) = {DrawCheck, DrawEditor, DrawHome, DrawAbout,
                                     DrawExit, DrawSearch, DrawSpare};
  for (int i = 0; i < 7; ++i) draw[i](c, 24.0 * i);
  return EncodeKeyedBmp(c);
}

// ---------------------------------------------------------------- program icon
Canvas AppIcon(int size) {
  // Coordinates are written for a 32-unit square and multiplied by s. At size 16, s is 0.5, so the
  // one-unit dark border becomes half a pixel wide.
  const double s = size / 32.0;
  Canvas c(size, size);
  c.Paint(Box(1 * s, 1 * s, 31 * s, 31 * s, 6 * s), Rgb(20, 50, 110));
  c.Paint(Box(2 * s, 2 * s, 30 * s, 30 * s, 5 * s),
          VerticalGradient(2 * s, Rgb(90, 160, 240), 30 * s, Rgb(30, 80, 170)));
  // A golden key across a white V.
  c.Paint(Stroke({8 * s, 7 * s, 16 * s, 25 * s, 24 * s, 7 * s}, 2.6 * s), Rgb(255, 255, 255));
  c.Paint(Ring(10 * s, 22 * s, 3.2 * s, 1.3 * s), Rgb(250, 200, 40));
  c.Paint(Capsule(13 * s, 22 * s, 26 * s, 22 * s, 1.2 * s), Rgb(250, 200, 40));
  c.Paint(Capsule(22 * s, 22 * s, 22 * s, 26 * s, 1.1 * s), Rgb(250, 200, 40));
  c.Paint(Capsule(25.5 * s, 22 * s, 25.5 * s, 25 * s, 1.1 * s), Rgb(250, 200, 40));
  return c;
}

// ---------------------------------------------------------------- hand cursor
Bytes HandCursor() {
  // Index finger up with its tip on row 0 around column 6 (the hot spot).
  const Shape index = Capsule(6.5, 2.7, 6.5, 14, 2.2);
  const Shape fingers = Union(Union(Capsule(10.7, 11, 10.7, 15, 2.1), Capsule(14.8, 12, 14.8, 16, 2.1)),
                              Capsule(18.8, 13.5, 18.8, 17, 2.0));
  const Shape palm = Box(4.3, 13, 21, 27.5, 4);
  const Shape thumb = Capsule(1.9, 16.5, 5.5, 22, 1.8);
  const Shape hand = Union(Union(index, fingers), Union(palm, thumb));
  Canvas c(32, 32);
  // The cursor format keeps just black, white and transparent, so the hand is drawn in pure black
  // and white. The black copy, grown by one pixel, must come before the white one to remain as its
  // outline.
  c.Paint(Grow(hand, 1.0), Rgb(0, 0, 0));
  c.Paint(hand, Rgb(255, 255, 255));
  // Lines between the curled fingers.
  c.Paint(Capsule(8.7, 14, 8.7, 16, 0.35), Rgb(0, 0, 0));
  c.Paint(Capsule(12.8, 14.5, 12.8, 17, 0.35), Rgb(0, 0, 0));
  c.Paint(Capsule(16.8, 15.5, 16.8, 18, 0.35), Rgb(0, 0, 0));
  // The hot spot is given separately from the drawing, so moving the index finger means changing
  // these two numbers as well.
  return EncodeCursor(c, 6, 0);
}

// ---------------------------------------------------------------- picker pictures
void PaintFace(Canvas& c, const Shape& area) {
  // The gradient is fixed to canvas rows 1 to 32, not to the area's own edges. PickerFace and
  // PickerBody pass different areas and still get the same colour on the same row, which lets the
  // cut-outs blend in.
  c.Paint(area, VerticalGradient(1, Rgb(235, 242, 252), 32, Rgb(165, 185, 215)));
  c.Paint(Intersect(area, Box(8, 2, 157, 13, 6)), Rgb(255, 255, 255), 0.35);  // a soft shine
}

// The face over the whole rectangle: the background of the pictures that sit on it.
Canvas PickerFace() {
  // The cut-outs come from this square-cornered version because the body's rounded end would show
  // in them. The ball's picture starts at (4, 4), about 17.7 from the end's centre at (16.5,
  // 16.5), which is outside the radius of 16.5.
  Canvas c(165, 33);
  PaintFace(c, Box(0, 0, 165, 33));
  return c;
}

Canvas PickerBody() {
  Canvas c(165, 33);
  // The face is inset by one pixel with a radius smaller by one, which leaves an even border. The
  // corners outside the rounded ends stay unpainted and turn into the key colour when encoded.
  c.Paint(Box(0, 0, 165, 33, 16.5), Rgb(60, 80, 120));
  PaintFace(c, Box(1, 1, 164, 32, 15.5));
  c.Paint(Box(62.5, 7, 63.5, 26), Rgb(120, 140, 175));  // a groove before the buttons
  return c;
}

Canvas OnFace(const Canvas& face, int w, int h, Place p) {
  Canvas c(w, h);
  // p is the picture's position on the picker, so its pixel (0, 0) takes the face's pixel (p.x,
  // p.y). The login button, 21 pixels square at (69, 3), receives columns 69 to 89 and rows 3 to
  // 23.
  c.CopyFrom(face, p.x, p.y);
  return c;
}

Bytes Indicator(const Canvas& body, bool lit) {
  // Both states use the same circles and differ in colours and shine strength, so switching
  // between the two pictures does not shift the lamp.
  Canvas c = OnFace(body, 17, 17, kIndicatorPlace);
  c.Paint(Circle(8.5, 8.5, 7.5), Rgb(70, 70, 80));
  if (lit)
    c.Paint(Circle(8.5, 8.5, 6.3), RadialGradient(7, 6.5, 8, Rgb(255, 250, 180), Rgb(240, 150, 0)));
  else
    c.Paint(Circle(8.5, 8.5, 6.3), RadialGradient(7, 6.5, 8, Rgb(190, 190, 175), Rgb(110, 105, 95)));
  c.Paint(Circle(6.8, 6.3, 1.6), Rgb(255, 255, 255), lit ? 0.8 : 0.45);
  return EncodeKeyedBmp(c);
}

Bytes LoginButton(const Canvas& body) {
  Canvas c = OnFace(body, 21, 21, kLoginButtonPlace);
  const Color gold = Rgb(215, 160, 20), dark = Rgb(120, 80, 0);
  const Shape bow = Ring(6.5, 10.5, 3.6, 1.6);
  const Shape shaft = Union(Capsule(10, 10.5, 18, 10.5, 1.3),
                            Union(Capsule(15, 10.5, 15, 14.5, 1.1), Capsule(18, 10.5, 18, 13.5, 1.1)));
  // Bow and shaft are joined before growing and again before filling, so the gold runs through
  // where they meet without a dark seam.
  c.Paint(Grow(Union(bow, shaft), 0.8), dark);
  c.Paint(Union(bow, shaft), gold);
  return EncodeKeyedBmp(c);
}

Bytes CloseButton(const Canvas& body) {
  Canvas c = OnFace(body, 21, 21, kCloseButtonPlace);
  const Shape cross = Union(Capsule(6, 6, 15, 15, 1.7), Capsule(15, 6, 6, 15, 1.7));
  c.Paint(Grow(cross, 0.8), Rgb(110, 10, 10));
  c.Paint(cross, Rgb(220, 40, 30));
  return EncodeKeyedBmp(c);
}

Bytes WalletButton(const Canvas& body) {
  Canvas c = OnFace(body, 21, 21, kWalletButtonPlace);
  c.Paint(Box(2, 5, 19, 16, 2), Rgb(20, 60, 40));
  c.Paint(Box(3, 6, 18, 15, 1.5), VerticalGradient(6, Rgb(90, 190, 120), 15, Rgb(30, 120, 70)));
  c.Paint(Box(3, 8, 18, 10), Rgb(30, 40, 40));
  c.Paint(Box(5, 11.5, 9, 13.5, 0.5), Rgb(240, 210, 90));
  c.Paint(Box(11, 12, 16, 13), Rgb(230, 240, 230));
  return EncodeKeyedBmp(c);
}

Bytes PersonalButton(const Canvas& body) {
  Canvas c = OnFace(body, 21, 21, kPersonalButtonPlace);
  const Shape head = Circle(10.5, 6.5, 3.6);
  // The intersection cuts the rounded box off at y 18.5, one unit above its lower edge. The
  // outline below grows from this cut shape, so it follows the flat base.
  const Shape shoulders = Intersect(Box(3, 11, 18, 19.5, 5), Box(0, 11, 21, 18.5));
  c.Paint(Grow(Union(head, shoulders), 0.8), Rgb(20, 40, 90));
  c.Paint(head, Rgb(250, 210, 170));
  c.Paint(shoulders, VerticalGradient(11, Rgb(90, 140, 230), 19, Rgb(40, 80, 180)));
  return EncodeKeyedBmp(c);
}

Bytes Ball(const Canvas& body, Color light, Color mid, Color rim) {
  Canvas c = OnFace(body, 13, 13, kBallPlace);
  c.Paint(Circle(6.5, 6.5, 6), rim);
  // The gradient's centre lies up and to the left of the ball's centre, on the same side as the
  // white highlight, so both suggest one light source.
  c.Paint(Circle(6.5, 6.5, 5.2), RadialGradient(5, 4.6, 7, light, mid));
  c.Paint(Circle(4.9, 4.4, 1.3), Rgb(255, 255, 255), 0.85);
  return EncodeKeyedBmp(c);
}

// ---------------------------------------------------------------- banner
// Letter strokes of the word "Velkor", baseline at y 47, x-height 26.
Shape VelkorWord(double x0) {
  const double hw = 3.4, xc = 34;
  Shape v = Stroke({x0, 11, x0 + 14, 47, x0 + 28, 11}, hw);
  // x is the pen position, moved on by a fixed advance after each letter. With x0 = 82 the letters
  // after the V start at 118, 150, 162, 188 and 220.
  double x = x0 + 36;
  // The arc runs from 40 to 360 degrees, which leaves a 40-degree opening and ends level with the
  // crossbar at y xc.
  std::vector<double> eArc = ArcPoints(x + 12.5, xc, 11.5, 40, 360, 40);
  Shape e = Union(Stroke(eArc, hw), Capsule(x + 1, xc, x + 24, xc, hw * 0.8));
  x += 32;
  Shape l = Capsule(x + 2, 9, x + 2, 47, hw);
  x += 12;
  Shape k = Union(Capsule(x + 2, 9, x + 2, 47, hw),
                  Stroke({x + 19, 21, x + 4, 36, x + 19, 47}, hw));
  x += 26;
  Shape o = Ring(x + 12.5, xc, 11.5, hw);
  x += 32;
  Shape r = Union(Capsule(x + 2, 22, x + 2, 47, hw), Stroke(ArcPoints(x + 14, 36, 12, 200, 290, 12), hw));
  return Union(Union(Union(v, e), Union(l, k)), Union(o, r));
}

// A shape drawn at scale s with its origin moved to (ox, oy).
Shape Scaled(Shape a, double s, double ox, double oy) {
  // The point is mapped back into the design's coordinates before the shape is asked. The result
  // is a distance in design units, so it is multiplied by s to become pixels; otherwise edges and
  // outlines would have the wrong softness and width. The captures are copies, because the
  // returned shape outlives this call.
  return [a, s, ox, oy](double x, double y) { return a((x - ox) / s, (y - oy) / s) * s; };
}

// The banner fills the editor's strip above its pages: kBannerWidth by kBannerHeight.
constexpr int kBannerWidth = 346, kBannerHeight = 32;

Canvas BannerPicture(int frame, int frames) {
  const int w = kBannerWidth, h = kBannerHeight;
  Canvas c(w, h);
  c.Paint(Box(0, 0, w, h), VerticalGradient(0, Rgb(20, 60, 130), h, Rgb(10, 25, 70)));
  // A band of light crossing from left to right over the frames.
  const double band = -40 + (w + 80) * frame / static_cast<double>(frames - 1);
  c.Paint(Box(0, 0, w, h), [&](double x, double) {
    return Mix(Rgb(60, 120, 200), Rgb(20, 60, 130), std::fabs(x - band) / 60);
  }, 0.5);
  // The key and the word are drawn at 0.62 of their 60-pixel design, centred.
  const double s = 0.62, ox = (w - 270 * s) / 2 - 30 * s, oy = (h - 38 * s) / 2 - 9 * s;
  const Shape word = Scaled(VelkorWord(82), s, ox, oy);
  // The offset is applied after scaling, so the shadow is displaced by 1.2 real pixels. It has to
  // be painted before the word.
  c.Paint(Offset(word, 1.2, 1.2), Rgb(0, 0, 20), 0.6);
  c.Paint(word, [&](double x, double y) {
    // The vertical shading starts at y 4 and ends at y 30, close to the word's extent after
    // scaling. The gold tint then replaces it near the band, strongest where x equals band.
    const Color base = Mix(Rgb(255, 255, 255), Rgb(180, 210, 255), (y - 4) / 26);
    return Mix(Rgb(255, 230, 120), base, std::fabs(x - band) / 30);
  });
  // A small key before the word.
  const Shape key = Union(Union(Ring(40, 30, 8, 3), Capsule(48, 30, 70, 30, 2.6)),
                          Union(Capsule(62, 30, 62, 38, 2.3), Capsule(68, 30, 68, 36, 2.3)));
  c.Paint(Scaled(key, s, ox, oy), Rgb(250, 200, 40));
  return c;
}

}  // namespace

Banner MakeBanner() {
  Banner b;
  b.width = kBannerWidth;
  b.height = kBannerHeight;
  // 6 x 7 x 6 colour cube and four greys, with an ordered 4 x 4 dither.
  const int levels[3] = {6, 7, 6};
  // The nesting order fixes each colour's palette position at (r * 7 + g) * 6 + b, the formula
  // used for the frame indices below. Changing one without the other would scramble the colours.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int bl = 0; bl < 6; ++bl) {
        b.palette.push_back(static_cast<uint8_t>(r * 255 / 5));
        b.palette.push_back(static_cast<uint8_t>(g * 255 / 6));
        b.palette.push_back(static_cast<uint8_t>(bl * 255 / 5));
      }
  // The cube takes 6 * 7 * 6 = 252 entries, and these greys, 40, 90, 140 and 190, bring the
  // palette to the 256 triples the GIF encoder takes.
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 3; ++k) b.palette.push_back(static_cast<uint8_t>(40 + 50 * i));
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  const int frames = 4;
  for (int f = 0; f < frames; ++f) {
    const Canvas c = BannerPicture(f, frames);
    GifFrame gf;
    // The last frame rests for 1.5 seconds and the others for 0.4, so one pass lasts 2.7 seconds.
    gf.delayCs = f == frames - 1 ? 150 : 40;
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        int rgb[3], a;
        c.Straight(x, y, &rgb[0], &rgb[1], &rgb[2], &a);
        // The threshold runs from 0.03 to 0.97 and never reaches 1, so a channel exactly on a
        // level stays there. Red 128 scales to 2.51: half of the 16 thresholds lift it to level 3,
        // and the others leave it at 2. The pattern depends on position alone, so areas that do
        // not change between frames do not flicker.
        const double t = (bayer[y % 4][x % 4] + 0.5) / 16.0;
        int q[3];
        for (int k = 0; k < 3; ++k)
          q[k] = std::clamp(static_cast<int>(rgb[k] / 255.0 * (levels[k] - 1) + t), 0, levels[k] - 1);
        gf.indices.push_back(static_cast<uint8_t>((q[0] * 7 + q[1]) * 6 + q[2]));
      }
    b.frames.push_back(std::move(gf));
  }
  return b;
}

std::map<std::string, Bytes> MakeAllPictures() {
  std::map<std::string, Bytes> files;
  // The icon encoder takes pointers, so both sizes are kept in named canvases that live through
  // the call.
  const Canvas icon32 = AppIcon(32), icon16 = AppIcon(16);
  files["app.ico"] = EncodeIcon({&icon32, &icon16});
  files["menu_icons.bmp"] = MenuIcons();
  files["hand.cur"] = HandCursor();
  files["picker_body.bmp"] = EncodeKeyedBmp(PickerBody());
  // Despite its name, body holds the plain face rather than the result of PickerBody, and it is
  // the shared background for the pictures below.
  const Canvas body = PickerFace();
  files["indicator_on.bmp"] = Indicator(body, true);
  files["indicator_off.bmp"] = Indicator(body, false);
  files["btn_login.bmp"] = LoginButton(body);
  files["btn_close.bmp"] = CloseButton(body);
  files["btn_wallet.bmp"] = WalletButton(body);
  files["btn_personal.bmp"] = PersonalButton(body);
  files["ball_green.bmp"] = Ball(body, Rgb(200, 255, 190), Rgb(40, 170, 50), Rgb(10, 80, 20));
  files["ball_red.bmp"] = Ball(body, Rgb(255, 200, 190), Rgb(210, 40, 30), Rgb(100, 10, 10));
  const Banner banner = MakeBanner();
  files["velkor.gif"] = EncodeGif(banner.width, banner.height, banner.palette, banner.frames);
  AddEditorAndNavigationPictures(files);
  return files;
}

}  // namespace imagegen
}  // namespace velkor
