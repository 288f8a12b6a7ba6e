// Shapes for the demo pictures, described by signed distance: how far a point lies outside the
// shape's edge (negative inside), in the shape's own units. The canvas turns that distance
// into coverage, which gives every edge the same anti-aliasing and lets any shape be drawn
// soft by widening the band the coverage fades over.
#ifndef TAMIRU_DEMO_GENERATOR_SHAPES_H_
#define TAMIRU_DEMO_GENERATOR_SHAPES_H_

#include <functional>
#include <vector>

namespace tamiru::demo {

struct Point {
  float x = 0;
  float y = 0;
};

// An axis-aligned box that holds everything of a shape with a negative distance.
struct Bounds {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  Bounds Grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
};

class Shape {
 public:
  Shape(Bounds bounds, std::function<float(Point)> distance)
      : bounds(bounds), distance(std::move(distance)) {}

  const Bounds& Box() const { return bounds; }
  float Distance(Point p) const { return distance(p); }

 private:
  Bounds bounds;
  std::function<float(Point)> distance;
};

Shape Circle(Point centre, float radius);
Shape Ellipse(Point centre, float rx, float ry);
// An ellipse turned by `radians` (clockwise on screen, y pointing down).
Shape RotatedEllipse(Point centre, float rx, float ry, float radians);
Shape RoundedRect(float left, float top, float right, float bottom, float radius);
inline Shape Rect(float left, float top, float right, float bottom) {
  return RoundedRect(left, top, right, bottom, 0);
}
// A closed polygon (even-odd rule); at least three points.
Shape Polygon(std::vector<Point> points);
// A line through the points, `widths[i]` wide at point i (one width for all when only one is
// given), with round ends.
Shape Stroke(std::vector<Point> points, std::vector<float> widths);
inline Shape Line(Point from, Point to, float width) {
  return Stroke({from, to}, {width});
}

// The band of `width` around the shape's edge.
Shape Outline(Shape shape, float width);
Shape Union(Shape a, Shape b);
Shape Intersection(Shape a, Shape b);
// What is in `a` and not in `b`.
Shape Difference(Shape a, Shape b);
// The shape moved by (dx, dy).
Shape Moved(Shape shape, float dx, float dy);

// A path of lines and Bézier curves, flattened into points for Polygon or Stroke.
class Path {
 public:
  explicit Path(Point start) : points{start} {}

  Path& LineTo(Point p);
  Path& QuadTo(Point control, Point end);
  Path& CubicTo(Point control1, Point control2, Point end);
  const std::vector<Point>& Points() const { return points; }

 private:
  std::vector<Point> points;
};

}  // namespace tamiru::demo

#endif  // TAMIRU_DEMO_GENERATOR_SHAPES_H_
