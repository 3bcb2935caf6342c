#pragma once
// A small drawing surface for the picture generator: shapes are signed distance
// functions in pixel coordinates (pixel (i, j) has its centre at i + 0.5, j + 0.5),
// painted with an analytic one-pixel edge blend. Colours are kept premultiplied.
#include <functional>
#include <vector>

namespace velkor {
namespace imagegen {

struct Color {
  double r = 0, g = 0, b = 0;
};
Color Rgb(int r, int g, int b);
Color Mix(const Color& a, const Color& b, double t);

// Signed distance: negative inside, positive outside.
using Shape = std::function<double(double x, double y)>;
using Fill = std::function<Color(double x, double y)>;

Shape Circle(double cx, double cy, double r);
Shape Box(double x0, double y0, double x1, double y1, double radius = 0);
Shape Capsule(double ax, double ay, double bx, double by, double halfWidth);
Shape Stroke(std::vector<double> xy, double halfWidth);  // polyline x0,y0,x1,y1,...
Shape Polygon(std::vector<double> xy);                   // closed, x0,y0,x1,y1,...
Shape Ring(double cx, double cy, double r, double halfWidth);
Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape a, double d);
Shape Offset(Shape a, double dx, double dy);
// Points of an arc, angles in degrees, y pointing down (90 is straight below the centre).
std::vector<double> ArcPoints(double cx, double cy, double r, double fromDeg, double toDeg, int steps);

Fill Solid(Color c);
Fill VerticalGradient(double y0, Color top, double y1, Color bottom);
Fill RadialGradient(double cx, double cy, double r, Color centre, Color rim);

struct Pixel {
  double r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

class Canvas {
 public:
  Canvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  Pixel& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  const Pixel& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  void Paint(const Shape& shape, const Fill& fill, double opacity = 1.0);
  void Paint(const Shape& shape, Color c, double opacity = 1.0) { Paint(shape, Solid(c), opacity); }
  // Copies a region of another canvas (opaque backgrounds for pictures drawn over a face).
  void CopyFrom(const Canvas& src, int srcX, int srcY);
  // Straight 8-bit colour of a pixel, and its 8-bit alpha.
  void Straight(int x, int y, int* r, int* g, int* b, int* a) const;

 private:
  int width_, height_;
  std::vector<Pixel> pixels_;
};

}  // namespace imagegen
}  // namespace velkor
