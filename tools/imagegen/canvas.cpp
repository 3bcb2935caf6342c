/*
 * Builds pictures from distance functions and blends them onto a grid of floating-point pixels.
 * The shape functions return closures that hold copies of their parameters, and the combinators
 * wrap such closures in new ones, so nothing is evaluated until Paint samples a shape at each
 * pixel centre. Paint turns the distance into coverage, asks the fill for a colour and lays it
 * over what is there, so later calls cover earlier ones. Straight undoes the premultiplication
 * when the pixels are read out as 8-bit values.
 */
#include "tools/imagegen/canvas.h"

#include <algorithm>
#include <cmath>

namespace velkor {
namespace imagegen {

namespace {
constexpr double kPi = 3.14159265358979323846;

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  // Projects the point onto the line as a fraction of the segment. A segment of zero length would
  // divide by zero, so it counts as the point a.
  double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
  // Clamping makes points beyond an end measure to that end, which gives capsules and strokes
  // their round caps.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

int To8(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
}  // namespace

Color Rgb(int r, int g, int b) { return Color{r / 255.0, g / 255.0, b / 255.0}; }

Color Mix(const Color& a, const Color& b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Shape Circle(double cx, double cy, double r) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}

// Measures to a box shrunk by radius, then subtracts radius to round the corners. For Box(0, 0,
// 10, 10, 2) the centre gives -3 - 2 = -5, and the corner (0, 0) gives 2.83 - 2 = 0.83, just
// outside.
Shape Box(double x0, double y0, double x1, double y1, double radius) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  return [=](double x, double y) {
    const double qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - radius;
  };
}

Shape Capsule(double ax, double ay, double bx, double by, double halfWidth) {
  return [=](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) - halfWidth; };
}

Shape Stroke(std::vector<double> xy, double halfWidth) {
  return [xy = std::move(xy), halfWidth](double x, double y) {
    // The huge start value stays when there are fewer than two points, so such a stroke paints
    // nothing.
    double d = 1e9;
    for (size_t i = 0; i + 3 < xy.size(); i += 2)
      d = std::min(d, SegmentDistance(x, y, xy[i], xy[i + 1], xy[i + 2], xy[i + 3]));
    return d - halfWidth;
  };
}

Shape Polygon(std::vector<double> xy) {
  return [xy = std::move(xy)](double x, double y) {
    const size_t n = xy.size() / 2;
    double d = 1e9;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const double xi = xy[2 * i], yi = xy[2 * i + 1], xj = xy[2 * j], yj = xy[2 * j + 1];
      d = std::min(d, SegmentDistance(x, y, xi, yi, xj, yj));
      // Even-odd test: each edge crossed by a ray to the right flips inside. An edge with equal y
      // values fails the first condition, so the division never sees zero. Where an outline
      // overlaps itself twice, the overlap counts as outside.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside ? -d : d;
  };
}

// r is the middle of the band, which reaches from r - halfWidth to r + halfWidth.
Shape Ring(double cx, double cy, double r, double halfWidth) {
  return [=](double x, double y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - halfWidth; };
}

Shape Union(Shape a, Shape b) {
  return [=](double x, double y) { return std::min(a(x, y), b(x, y)); };
}
Shape Subtract(Shape a, Shape b) {
  // Negating b swaps its inside and outside, so only the part of a outside b stays negative.
  return [=](double x, double y) { return std::max(a(x, y), -b(x, y)); };
}
Shape Intersect(Shape a, Shape b) {
  return [=](double x, double y) { return std::max(a(x, y), b(x, y)); };
}
// A positive d moves the edge outward by d pixels, a negative one inward.
Shape Grow(Shape a, double d) {
  return [=](double x, double y) { return a(x, y) - d; };
}
Shape Offset(Shape a, double dx, double dy) {
  // Samples the original at the shifted-back point, which moves the shape by +dx, +dy.
  return [=](double x, double y) { return a(x - dx, y - dy); };
}

// Returns steps + 1 points with both ends included: 0 to 90 degrees in 3 steps gives 0, 30, 60 and
// 90. steps must be at least 1, since it is a divisor.
std::vector<double> ArcPoints(double cx, double cy, double r, double fromDeg, double toDeg, int steps) {
  std::vector<double> xy;
  for (int i = 0; i <= steps; ++i) {
    const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0;
    xy.push_back(cx + r * std::cos(a));
    xy.push_back(cy + r * std::sin(a));
  }
  return xy;
}

Fill Solid(Color c) {
  return [=](double, double) { return c; };
}
Fill VerticalGradient(double y0, Color top, double y1, Color bottom) {
  // Mix clamps the fraction, so the end colours continue above y0 and below y1; the two must
  // differ.
  return [=](double, double y) { return Mix(top, bottom, (y - y0) / (y1 - y0)); };
}
Fill RadialGradient(double cx, double cy, double r, Color centre, Color rim) {
  return [=](double x, double y) { return Mix(centre, rim, std::hypot(x - cx, y - cy) / r); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

void Canvas::Paint(const Shape& shape, const Fill& fill, double opacity) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // An edge through the pixel centre covers half of it; 0.25 inside gives 0.75, and half a
      // pixel or more inside gives full cover.
      const double cover = std::clamp(0.5 - shape(px, py), 0.0, 1.0) * opacity;
      if (cover <= 0) continue;
      const Color c = fill(px, py);
      Pixel& p = at(x, y);
      // Stored colours already carry their alpha, so only the new colour is multiplied by cover.
      // Two layers at 0.5 on an empty pixel give alpha 0.5, then 0.75.
      p.r = c.r * cover + p.r * (1 - cover);
      p.g = c.g * cover + p.g * (1 - cover);
      p.b = c.b * cover + p.b * (1 - cover);
      p.a = cover + p.a * (1 - cover);
    }
  }
}

void Canvas::CopyFrom(const Canvas& src, int srcX, int srcY) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const int sx = srcX + x, sy = srcY + y;
      // Replaces the pixel with its alpha instead of blending; positions outside src keep what
      // they had.
      if (sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height()) at(x, y) = src.at(sx, sy);
    }
}

void Canvas::Straight(int x, int y, int* r, int* g, int* b, int* a) const {
  const Pixel& p = at(x, y);
  // An untouched pixel has alpha 0 and no colour to recover, so this also avoids dividing by zero.
  if (p.a <= 0) {
    *r = *g = *b = *a = 0;
    return;
  }
  *r = To8(p.r / p.a);
  *g = To8(p.g / p.a);
  *b = To8(p.b / p.a);
  *a = To8(p.a);
}

}  // namespace imagegen
}  // namespace velkor
