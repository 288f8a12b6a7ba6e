// Two-dimensional affine transforms of picture positions.
#ifndef TAMIRU_GRAPHICS_MATRIX_H_
#define TAMIRU_GRAPHICS_MATRIX_H_

namespace tamiru {

// One full turn in radians, as a 32-bit float: rotations are given in turns and multiplied by
// this before the sine and cosine are taken.
inline constexpr float kTurn = 6.2831855f;

struct PointF {
  float x = 0;
  float y = 0;
};

// An affine transform laid out as the used part of a 4x4 matrix applied to row vectors: a
// point (x, y) maps to (x * m11 + y * m21 + m41, x * m12 + y * m22 + m42). Products apply left
// to right: (a * b) transforms by a, then by b. With y pointing down the screen, a positive
// rotation angle turns clockwise.
struct Matrix {
  float m11 = 1;
  float m12 = 0;
  float m21 = 0;
  float m22 = 1;
  float m41 = 0;
  float m42 = 0;

  static Matrix Identity() { return {}; }
  // Moves by (a, b).
  static Matrix Translate(float a, float b);
  // Multiplies x by w and y by h.
  static Matrix Scale(float w, float h);
  // Maps (x, y) to (x cos t - y sin t, x sin t + y cos t); `radians` is t.
  static Matrix Rotate(float radians);

  // This transform, then `next`.
  Matrix operator*(const Matrix& next) const;
  PointF Apply(PointF point) const;

  bool operator==(const Matrix&) const = default;
};

// translate(-px, -py) x scale(scaleX, scaleY) x rotate(turns x kTurn) x translate(px, py):
// scaling and turning about the pivot (px, py).
Matrix AboutPivot(float px, float py, float scaleX, float scaleY, float turns);

}  // namespace tamiru

#endif  // TAMIRU_GRAPHICS_MATRIX_H_
