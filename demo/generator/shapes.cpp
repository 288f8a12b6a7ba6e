/*
 * Builds Shapes as signed distances: each maker gives Shape a bounding box and a lambda that
 * returns, for a point, a value below zero inside, zero on the edge and above zero outside. The
 * combining makers capture other Shapes in their lambdas and merge their Distance results, so a
 * nested shape is worked out afresh on every query. Path collects points, flattening each curve
 * into kCurveSegments straight pieces.
 */
#include "demo/generator/shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "demo/generator/exact_math.h"

namespace tamiru::demo {
namespace {

// Curves are flattened into this many lines, enough for the sizes the pictures use.
constexpr int kCurveSegments = 24;

float Length(float x, float y) {
  return std::sqrt(x * x + y * y);
}

Bounds BoundsOf(const std::vector<Point>& points) {
  // points[0] is read before the loop, so the list must not be empty.
  Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const Point& p : points) {
    b.left = std::min(b.left, p.x);
    b.top = std::min(b.top, p.y);
    b.right = std::max(b.right, p.x);
    b.bottom = std::max(b.bottom, p.y);
  }
  return b;
}

Bounds Union(const Bounds& a, const Bounds& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

Shape Circle(Point centre, float radius) {
  // The distance is exact: the distance to the centre minus the radius. A point radius + 2 from
  // the centre gives 2.
  return Shape({centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius},
               [=](Point p) { return Length(p.x - centre.x, p.y - centre.y) - radius; });
}

Shape Ellipse(Point centre, float rx, float ry) {
  return RotatedEllipse(centre, rx, ry, 0);
}

Shape RotatedEllipse(Point centre, float rx, float ry, float radians) {
  const float c = Cos(radians);
  const float s = Sin(radians);
  // The longer semi-axis is used on all sides so the box holds the ellipse at any angle.
  const float reach = std::max(rx, ry);
  return Shape({centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
               [=](Point p) {
                 // Into the ellipse's own axes, then the usual first-order estimate: the
                 // implicit function divided by the length of its gradient.
                 const float dx = p.x - centre.x;
                 const float dy = p.y - centre.y;
                 // These two lines rotate by -radians into the ellipse's frame.
                 const float x = dx * c + dy * s;
                 const float y = -dx * s + dy * c;
                 const float k0 = Length(x / rx, y / ry);
                 const float k1 = Length(x / (rx * rx), y / (ry * ry));
                 // k1 is zero only at the centre, where k0 is zero too, which would make the
                 // formula 0/0. The centre instead gets minus the shorter semi-axis, its depth.
                 if (k1 == 0)
                   return -std::min(rx, ry);
                 // For a circle with rx = ry = 2 and a point 4 away, k0 = 2 and k1 = 1, giving 2 *
                 // 1 / 1 = 2, the exact distance.
                 return k0 * (k0 - 1) / k1;
               });
}

Shape RoundedRect(float left, float top, float right, float bottom, float radius) {
  const float cx = (left + right) / 2;
  const float cy = (top + bottom) / 2;
  const float hx = (right - left) / 2;
  const float hy = (bottom - top) / 2;
  // The corner radius is capped at the half-extents. An 8-high rect asked for radius 16 gets 4,
  // which rounds its short ends fully.
  const float r = std::min({radius, hx, hy});
  return Shape({left, top, right, bottom}, [=](Point p) {
    // q is the point's overshoot past the inner rectangle shrunk by r. When both parts are
    // positive, the distance is to a corner circle; otherwise it is to the nearest side, negative
    // inside.
    const float qx = std::abs(p.x - cx) - hx + r;
    const float qy = std::abs(p.y - cy) - hy + r;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  });
}

Shape Polygon(std::vector<Point> points) {
  const Bounds bounds = BoundsOf(points);
  return Shape(bounds, [points = std::move(points)](Point p) {
    float nearest = std::numeric_limits<float>::max();
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge from the last point back
    // to the first is included.
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Point a = points[j];
      const Point b = points[i];
      const float ex = b.x - a.x;
      const float ey = b.y - a.y;
      const float wx = p.x - a.x;
      const float wy = p.y - a.y;
      const float lengthSquared = ex * ex + ey * ey;
      const float t =
          lengthSquared > 0 ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0;
      nearest = std::min(nearest, Length(wx - ex * t, wy - ey * t));
      // This is an even-odd crossing count over edges that straddle the point's y and cross to its
      // right. The straddle test means ey is never zero in the division.
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey)
        inside = !inside;
    }
    // The distance to the nearest edge takes its sign from the parity.
    return inside ? -nearest : nearest;
  });
}

Shape Stroke(std::vector<Point> points, std::vector<float> widths) {
  if (widths.size() != points.size())
    widths.assign(points.size(), widths.empty() ? 1.0f : widths[0]);
  const float reach = *std::max_element(widths.begin(), widths.end()) / 2;
  const Bounds bounds = BoundsOf(points).Grown(reach);
  return Shape(bounds, [points = std::move(points), widths = std::move(widths)](Point p) {
    float nearest = std::numeric_limits<float>::max();
    if (points.size() == 1)
      return Length(p.x - points[0].x, p.y - points[0].y) - widths[0] / 2;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const Point a = points[i];
      const Point b = points[i + 1];
      const float ex = b.x - a.x;
      const float ey = b.y - a.y;
      const float wx = p.x - a.x;
      const float wy = p.y - a.y;
      const float lengthSquared = ex * ex + ey * ey;
      const float t =
          lengthSquared > 0 ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0;
      // The width is interpolated at the nearest point of each segment, so the stroke tapers.
      // Taking the minimum over the segments joins them with round ends.
      const float radius = (widths[i] + (widths[i + 1] - widths[i]) * t) / 2;
      nearest = std::min(nearest, Length(wx - ex * t, wy - ey * t) - radius);
    }
    return nearest;
  });
}

Shape Outline(Shape shape, float width) {
  // The box grows by half the width because the band reaches that far beyond the edge.
  const Bounds bounds = shape.Box().Grown(width / 2);
  return Shape(bounds, [shape = std::move(shape), width](Point p) {
    return std::abs(shape.Distance(p)) - width / 2;
  });
}

Shape Union(Shape a, Shape b) {
  const Bounds bounds = Union(a.Box(), b.Box());
  return Shape(bounds, [a = std::move(a), b = std::move(b)](Point p) {
    // A point inside either shape gets a negative value.
    return std::min(a.Distance(p), b.Distance(p));
  });
}

Shape Intersection(Shape a, Shape b) {
  const Bounds bounds{std::max(a.Box().left, b.Box().left), std::max(a.Box().top, b.Box().top),
                      std::min(a.Box().right, b.Box().right),
                      std::min(a.Box().bottom, b.Box().bottom)};
  return Shape(bounds, [a = std::move(a), b = std::move(b)](Point p) {
    // Only points inside both shapes get a negative value.
    return std::max(a.Distance(p), b.Distance(p));
  });
}

Shape Difference(Shape a, Shape b) {
  // Cutting b away can only shrink a, so a's box is enough.
  const Bounds bounds = a.Box();
  return Shape(bounds, [a = std::move(a), b = std::move(b)](Point p) {
    return std::max(a.Distance(p), -b.Distance(p));
  });
}

Shape Moved(Shape shape, float dx, float dy) {
  const Bounds& b = shape.Box();
  const Bounds bounds{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
  return Shape(bounds, [shape = std::move(shape), dx, dy](Point p) {
    // The query point is shifted back by (dx, dy) before asking the inner shape.
    return shape.Distance({p.x - dx, p.y - dy});
  });
}

Path& Path::LineTo(Point p) {
  points.push_back(p);
  return *this;
}

Path& Path::QuadTo(Point control, Point end) {
  // The curve starts from the last point, so the path needs one already. It appends 24 points for
  // t = 1/24 .. 1, ending exactly on end without repeating start.
  const Point start = points.back();
  for (int i = 1; i <= kCurveSegments; ++i) {
    const float t = static_cast<float>(i) / kCurveSegments;
    const float u = 1 - t;
    points.push_back({u * u * start.x + 2 * u * t * control.x + t * t * end.x,
                      u * u * start.y + 2 * u * t * control.y + t * t * end.y});
  }
  return *this;
}

Path& Path::CubicTo(Point control1, Point control2, Point end) {
  const Point start = points.back();
  for (int i = 1; i <= kCurveSegments; ++i) {
    const float t = static_cast<float>(i) / kCurveSegments;
    const float u = 1 - t;
    // These are the cubic's Bernstein weights; they sum to 1 for every t.
    const float a = u * u * u;
    const float b = 3 * u * u * t;
    const float c = 3 * u * t * t;
    const float d = t * t * t;
    points.push_back({a * start.x + b * control1.x + c * control2.x + d * end.x,
                      a * start.y + b * control1.y + c * control2.y + d * end.y});
  }
  return *this;
}

}  // namespace tamiru::demo
