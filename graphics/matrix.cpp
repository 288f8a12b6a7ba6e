/*
 * Builds the translate, scale and rotate transforms as edits of the identity and combines them by
 * multiplying the used 2x2 part and carrying the translation row through, so a product applies its
 * left factor first; AboutPivot chains four of them.
 */
#include "graphics/matrix.h"

#include <cmath>

namespace tamiru {

Matrix Matrix::Translate(float a, float b) {
  Matrix m;
  m.m41 = a;
  m.m42 = b;
  return m;
}

Matrix Matrix::Scale(float w, float h) {
  Matrix m;
  m.m11 = w;
  m.m22 = h;
  return m;
}

Matrix Matrix::Rotate(float radians) {
  Matrix m;
  float c = std::cos(radians);
  float s = std::sin(radians);
  m.m11 = c;
  m.m12 = s;
  m.m21 = -s;
  m.m22 = c;
  return m;
}

Matrix Matrix::operator*(const Matrix& next) const {
  Matrix r;
  r.m11 = m11 * next.m11 + m12 * next.m21;
  r.m12 = m11 * next.m12 + m12 * next.m22;
  r.m21 = m21 * next.m11 + m22 * next.m21;
  r.m22 = m21 * next.m12 + m22 * next.m22;
  // The left move passes through next's linear part, then next's own move is added: Translate(1,
  // 0) * Scale(2, 1) gives m41 = 1 * 2 + 0 = 2.
  r.m41 = m41 * next.m11 + m42 * next.m21 + next.m41;
  r.m42 = m41 * next.m12 + m42 * next.m22 + next.m42;
  return r;
}

PointF Matrix::Apply(PointF p) const {
  return {p.x * m11 + p.y * m21 + m41, p.x * m12 + p.y * m22 + m42};
}

Matrix AboutPivot(float px, float py, float scaleX, float scaleY, float turns) {
  return Matrix::Translate(-px, -py) * Matrix::Scale(scaleX, scaleY) *
         Matrix::Rotate(turns * kTurn) * Matrix::Translate(px, py);
}

}  // namespace tamiru
