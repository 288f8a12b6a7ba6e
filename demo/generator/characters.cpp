// The two characters, drawn as simple stylised figures facing the viewer: Hinata (long dark
// hair, sailor uniform) and Rin (short light hair, cardigan). Everything is laid out in the
// units of the 800x600 standing picture with the figure's middle at x = 400; the face
// pictures paint the same drawing smaller.
#include <cmath>
#include <vector>

#include "demo/generator/drawings.h"
#include "demo/generator/scenery.h"

namespace tamiru::demo {
namespace {

constexpr float kMiddle = 400;

// Fill, shadow and line colours of one material.
struct Material {
  Colour light;
  Colour shade;
  Colour line;
};

struct Look {
  Material skin;
  Material hair;
  Colour hairShine;
  Colour iris;
  Colour irisDark;
  bool longHair = true;
};

const Look& LookOf(Character character) {
  static const Look hinata{{Hex(0xFDE9DE), Hex(0xF1C7B8), Hex(0xB9786C)},
                           {Hex(0x3A3148), Hex(0x1E1928), Hex(0x120F18)},
                           Hex(0x8C84B4),
                           Hex(0x8A5FB8),
                           Hex(0x3A2458),
                           true};
  static const Look rin{{Hex(0xFEEBDF), Hex(0xF3CBB8), Hex(0xBE7F6A)},
                        {Hex(0xE9C07E), Hex(0xC0894A), Hex(0x7A5026)},
                        Hex(0xFFF0C4),
                        Hex(0x3E9A7C),
                        Hex(0x16503C),
                        false};
  return character == Character::kHinata ? hinata : rin;
}

Point Mirror(Point p) {
  return {2 * kMiddle - p.x, p.y};
}

std::vector<Point> Mirrored(std::vector<Point> points) {
  for (Point& p : points)
    p = Mirror(p);
  return points;
}

// A symmetric outline from the points of its left half, top to bottom: the right half is the
// mirror image, walked back up.
Shape SymmetricPolygon(const std::vector<Point>& leftHalf) {
  std::vector<Point> all = leftHalf;
  for (auto it = leftHalf.rbegin(); it != leftHalf.rend(); ++it)
    all.push_back(Mirror(*it));
  return Polygon(std::move(all));
}

// A shape filled with its material, lit from the upper left, and outlined.
void Part(Canvas& canvas,
          const Shape& shape,
          const Material& material,
          float top,
          float bottom,
          float line = 1.8f) {
  canvas.Fill(shape, LinearGradient({kMiddle - 60, top}, {kMiddle + 40, bottom},
                                    {{0, material.light},
                                     {0.55f, Mix(material.light, material.shade, 0.35f)},
                                     {1, material.shade}}));
  if (line > 0)
    canvas.Fill(Outline(shape, line), material.line.WithAlpha(0.9f));
}

// --- hair ----------------------------------------------------------------------------------

Shape LongBackHair() {
  Path left({kMiddle, 64});
  left.CubicTo({350, 62}, {306, 100}, {304, 170})
      .CubicTo({302, 250}, {284, 330}, {282, 420})
      .LineTo({292, 470})
      .LineTo({304, 448})
      .LineTo({314, 486})
      .LineTo({326, 452})
      .LineTo({338, 470})
      .LineTo({350, 420});
  return SymmetricPolygon(left.Points());
}

Shape BobBackHair() {
  Path left({kMiddle, 70});
  left.CubicTo({346, 68}, {312, 104}, {310, 168})
      .CubicTo({308, 210}, {312, 240}, {318, 262})
      .QuadTo({330, 272}, {346, 262})
      .LineTo({360, 240});
  return SymmetricPolygon(left.Points());
}

// The fringe: the crown of the head down to a row of pointed locks over the forehead.
Shape LongFringe() {
  Path path({326, 196});
  path.CubicTo({318, 120}, {350, 74}, {kMiddle, 72})
      .CubicTo({450, 74}, {482, 120}, {474, 196})
      .QuadTo({468, 160}, {456, 132})
      .QuadTo({456, 160}, {448, 178})
      .QuadTo({442, 150}, {430, 128})
      .QuadTo({428, 150}, {420, 170})
      .QuadTo({414, 146}, {404, 126})
      .QuadTo({398, 150}, {392, 168})
      .QuadTo({386, 146}, {376, 130})
      .QuadTo({370, 156}, {360, 172})
      .QuadTo({356, 150}, {346, 134})
      .QuadTo({340, 162}, {326, 196});
  return Polygon(path.Points());
}

// Rin's fringe is swept to her left (the picture's right) and stops above the eyes.
Shape SweptFringe() {
  Path path({318, 205});
  path.CubicTo({310, 120}, {348, 76}, {kMiddle, 76})
      .CubicTo({452, 76}, {490, 120}, {482, 205})
      .QuadTo({476, 170}, {464, 146})
      .QuadTo({466, 166}, {458, 180})
      .QuadTo({450, 150}, {430, 132})
      .QuadTo({440, 152}, {436, 166})
      .QuadTo({416, 138}, {388, 124})
      .QuadTo({398, 144}, {394, 158})
      .QuadTo({372, 136}, {350, 130})
      .QuadTo({342, 160}, {318, 205});
  return Polygon(path.Points());
}

void DrawBackHair(Canvas& canvas, const Look& look) {
  const Shape back = look.longHair ? LongBackHair() : BobBackHair();
  Part(canvas, back, {look.hair.shade, Mix(look.hair.shade, look.hair.line, 0.4f), look.hair.line},
       60, look.longHair ? 480 : 270);
}

void DrawFrontHair(Canvas& canvas, const Look& look) {
  const Shape fringe = look.longHair ? LongFringe() : SweptFringe();
  Part(canvas, fringe, look.hair, 70, 200);
  // The shine: a band round the crown, broken where the locks part.
  const Shape ring = Intersection(Intersection(fringe, Outline(Ellipse({kMiddle, 150}, 70, 52), 8)),
                                  Rect(320, 86, 480, 122));
  canvas.Fill(ring, look.hairShine.WithAlpha(0.55f), 2);
  // A few strands drawn down the locks.
  const std::vector<std::vector<Point>> strands =
      look.longHair ? std::vector<std::vector<Point>>{{{380, 90}, {372, 120}, {362, 160}},
                                                      {{410, 88}, {414, 120}, {420, 160}},
                                                      {{440, 96}, {450, 130}, {452, 170}}}
                    : std::vector<std::vector<Point>>{{{370, 92}, {388, 112}, {414, 130}},
                                                      {{420, 92}, {440, 112}, {456, 150}}};
  for (const std::vector<Point>& strand : strands)
    canvas.Fill(Stroke(strand, {0.6f, 1.6f, 0.4f}), look.hair.line.WithAlpha(0.45f));
  if (look.longHair) {
    // Long locks falling from the temples over the shoulders.
    for (int side = 0; side < 2; ++side) {
      std::vector<Point> lock = {{332, 150}, {326, 230}, {318, 320}, {326, 410}};
      if (side == 1)
        lock = Mirrored(lock);
      const Shape shape = Stroke(lock, {22, 30, 26, 5});
      Part(canvas, shape, look.hair, 150, 410, 1.6f);
      canvas.Fill(Stroke({lock[0], lock[1], lock[2]}, {1, 2, 0.5f}),
                  look.hairShine.WithAlpha(0.35f));
    }
  } else {
    // Short locks at the cheeks, and a hairpin on the parting side.
    for (int side = 0; side < 2; ++side) {
      std::vector<Point> lock = {{330, 160}, {326, 210}, {334, 248}, {342, 266}};
      if (side == 1)
        lock = Mirrored(lock);
      Part(canvas, Stroke(lock, {20, 16, 8, 1.5f}), look.hair, 160, 266, 1.4f);
    }
    canvas.Fill(Line({346, 118}, {372, 108}, 6), Hex(0xE0435A));
    canvas.Fill(Line({348, 128}, {374, 118}, 6), Hex(0xF6C744));
    canvas.Fill(Outline(Line({346, 118}, {372, 108}, 6), 1), Hex(0x8A2030));
    canvas.Fill(Outline(Line({348, 128}, {374, 118}, 6), 1), Hex(0x9A7A20));
  }
}

// --- face ----------------------------------------------------------------------------------

Shape FaceShape() {
  Path left({kMiddle, 96});
  left.CubicTo({360, 96}, {336, 112}, {336, 152})
      .CubicTo({334, 192}, {350, 226}, {378, 244})
      .QuadTo({392, 254}, {kMiddle, 256});
  std::vector<Point> half = left.Points();
  half.pop_back();  // the chin's middle point would be doubled by the mirror
  return SymmetricPolygon(half);
}

// An open eye. `lid` lowers the upper lid (and its lashes) by that much, for a calm or
// sleepy look; a negative lid opens the eye wide and shrinks the iris within the white.
void DrawOpenEye(Canvas& canvas, const Look& look, bool right, float lid) {
  auto at = [right](Point p) { return right ? Mirror(p) : p; };
  const Point c = at({372, 190});
  const Shape white = Ellipse(c, 14, 12.5f - std::min(lid, 0.0f));
  canvas.Fill(white, Hex(0xFFFFFF));
  const float irisScale = lid < 0 ? 0.88f : 1.0f;
  const Point irisCentre{c.x + (right ? -1.0f : 1.0f), c.y + 1.5f};
  const Shape irisShape = Ellipse(irisCentre, 10 * irisScale, 12.5f * irisScale);
  const Shape iris = Intersection(irisShape, white);
  canvas.Fill(iris, VerticalGradient(c.y - 11, c.y + 13,
                                     {{0, look.irisDark},
                                      {0.55f, look.iris},
                                      {1, Mix(look.iris, Hex(0xFFFFFF), 0.45f)}}));
  canvas.Fill(
      Intersection(Ellipse({irisCentre.x, irisCentre.y + 1}, 4.5f * irisScale, 6.5f * irisScale),
                   white),
      look.irisDark);
  canvas.Fill(Outline(iris, 1.2f), look.irisDark.WithAlpha(0.8f));
  // The upper lid's shadow on the white, then the highlights.
  canvas.Fill(Intersection(white, Ellipse({c.x, c.y - 14 + lid}, 18, 9)),
              look.skin.shade.WithAlpha(0.5f), 2);
  canvas.Fill(Circle({irisCentre.x - 4, c.y - 4 + std::max(lid, 0.0f) * 0.5f}, 3.4f),
              Hex(0xFFFFFF));
  canvas.Fill(Circle({irisCentre.x + 4, c.y + 7}, 1.6f), Hex(0xFFFFFF, 0.9f));
  if (lid > 0) {
    // The lowered lid covers the top of the eye.
    canvas.Fill(
        Intersection(Ellipse(c, 16, 15), Rect(c.x - 20, c.y - 20, c.x + 20, c.y - 10 + lid)),
        look.skin.light);
  }
  // The lashes, with a flick at the outer corner.
  const float shift = lid - (lid < 0 ? 2 : 0);
  Path lash(at({354, 188 + shift}));
  lash.QuadTo(at({370, 171 + shift}), at({389, 182 + shift}));
  canvas.Fill(Stroke(lash.Points(), {4.5f}), look.hair.line);
  canvas.Fill(Stroke({at({356, 186 + shift}), at({349, 183 + shift})}, {3, 1}), look.hair.line);
  canvas.Fill(Stroke({at({360, 202}), at({372, 204}), at({384, 201})}, {0.5f, 1.4f, 0.5f}),
              look.skin.line.WithAlpha(0.7f));
}

void DrawClosedEye(Canvas& canvas, const Look& look, bool right) {
  auto at = [right](Point p) { return right ? Mirror(p) : p; };
  Path arc(at({356, 194}));
  arc.QuadTo(at({372, 178}), at({388, 194}));
  canvas.Fill(Stroke(arc.Points(), {1.5f, 4, 1.5f}), look.hair.line);
}

void DrawBrow(Canvas& canvas, const Look& look, bool right, float lift) {
  auto at = [right](Point p) { return right ? Mirror(p) : p; };
  Path brow(at({358, 166 - lift}));
  brow.QuadTo(at({372, 158 - lift}), at({388, 163 - lift}));
  canvas.Fill(Stroke(brow.Points(), {1, 3, 1}), look.hair.line.WithAlpha(0.75f));
}

enum class Mouth { kSmile, kLaugh, kLevel, kSmallO };

// What an expression does to the face.
struct Features {
  bool eyesClosed;
  float lid;    // see DrawOpenEye
  float brows;  // lift, in units
  float blush;  // opacity of the cheeks' colour
  bool blushLines;
  Mouth mouth;
};

Features FeaturesOf(Expression expression) {
  switch (expression) {
    case Expression::kLaugh:
      return {true, 0, 4, 0.42f, true, Mouth::kLaugh};
    case Expression::kQuiet:
      return {false, 3.5f, -1, 0.14f, false, Mouth::kLevel};
    case Expression::kSurprised:
      return {false, -2, 5, 0.34f, false, Mouth::kSmallO};
    case Expression::kSmile:
      break;
  }
  return {false, 0, 0, 0.24f, false, Mouth::kSmile};
}

void DrawMouth(Canvas& canvas, Mouth mouth) {
  switch (mouth) {
    case Mouth::kSmile: {
      Path smile({389, 229});
      smile.QuadTo({kMiddle, 237}, {411, 229});
      canvas.Fill(Stroke(smile.Points(), {0.8f, 2.2f, 0.8f}), Hex(0x9A4A4A));
      break;
    }
    case Mouth::kLaugh: {
      Path outline({386, 228});
      outline.QuadTo({kMiddle, 232}, {414, 228}).QuadTo({kMiddle, 254}, {386, 228});
      const Shape open = Polygon(outline.Points());
      canvas.Fill(open, Hex(0x9C3446));
      canvas.Fill(Intersection(open, Circle({kMiddle, 252}, 9)), Hex(0xE9788A));
      canvas.Fill(Outline(open, 1.4f), Hex(0x6A2030));
      break;
    }
    case Mouth::kLevel: {
      Path line({393, 231});
      line.QuadTo({kMiddle, 232}, {407, 230.5f});
      canvas.Fill(Stroke(line.Points(), {0.7f, 1.8f, 0.7f}), Hex(0x9A4A4A));
      break;
    }
    case Mouth::kSmallO: {
      const Shape open = Ellipse({kMiddle, 233}, 4.5f, 5.5f);
      canvas.Fill(open, Hex(0x9C3446));
      canvas.Fill(Intersection(open, Circle({kMiddle, 239}, 4)), Hex(0xE0788A));
      canvas.Fill(Outline(open, 1.2f), Hex(0x6A2030));
      break;
    }
  }
}

void DrawFaceFeatures(Canvas& canvas, const Look& look, const Features& features) {
  for (int side = 0; side < 2; ++side) {
    const Point c = side == 0 ? Point{358, 214} : Mirror({358, 214});
    canvas.Fill(Ellipse(c, 15, 7), Hex(0xF48A94, features.blush), 10);
    if (features.blushLines) {
      for (int i = 0; i < 3; ++i) {
        const float x = c.x - 6 + static_cast<float>(i) * 6;
        canvas.Fill(Line({x + 2, c.y - 3}, {x - 2, c.y + 3}, 1.1f), Hex(0xE0707C, 0.7f));
      }
    }
  }
  for (bool right : {false, true}) {
    if (features.eyesClosed)
      DrawClosedEye(canvas, look, right);
    else
      DrawOpenEye(canvas, look, right, features.lid);
  }
  canvas.Fill(Stroke({{401, 210}, {403, 217}, {400, 219}}, {0.6f, 1.6f, 0.6f}),
              look.skin.line.WithAlpha(0.6f));
  DrawMouth(canvas, features.mouth);
}

// --- clothes -------------------------------------------------------------------------------

// The body from the neck down, with the neckline dipping at the front.
Shape Torso() {
  Path left({kMiddle, 302});
  left.QuadTo({390, 300}, {384, 284})
      .LineTo({334, 296})
      .QuadTo({306, 302}, {302, 336})
      .LineTo({316, 424})
      .LineTo({340, 482});
  return SymmetricPolygon(left.Points());
}

// An arm hanging at the side: the sleeve, its cuff and the hand.
void DrawArm(Canvas& canvas,
             const Look& look,
             const Material& sleeve,
             const Material& cuff,
             bool right,
             bool longSleeves) {
  auto at = [right](Point p) { return right ? Mirror(p) : p; };
  const std::vector<Point> arm = {at({316, 322}), at({296, 420}), at({298, 530})};
  const float cuffEnd = longSleeves ? 560 : 540;
  Part(canvas, Ellipse(at({300, 566}), 14, 22), look.skin, 540, 590, 1.4f);
  Part(canvas, Stroke({arm[0], arm[1], at({298, cuffEnd})}, {40, 37, 32}), sleeve, 300, 560);
  canvas.Fill(Stroke({at({298, cuffEnd - 20}), at({298, cuffEnd - 2})}, {33}), cuff.light);
  canvas.Fill(Outline(Stroke({at({298, cuffEnd - 20}), at({298, cuffEnd - 2})}, {33}), 1.6f),
              cuff.line);
  // The crease at the elbow.
  canvas.Fill(Stroke({at({288, 418}), at({298, 424}), at({306, 420})}, {0.5f, 1.4f, 0.5f}),
              sleeve.line.WithAlpha(0.5f));
}

void DrawSkirt(Canvas& canvas, const Material& cloth, bool plaid) {
  const Shape skirt = SymmetricPolygon({{kMiddle, 468}, {338, 468}, {298, 610}});
  Canvas layer = canvas.BlankLike();
  Part(layer, skirt, cloth, 470, 610, 0);
  if (plaid) {
    for (float y = 490; y < 610; y += 34)
      layer.Fill(Rect(280, y, 520, y + 6), Hex(0x2A1A1A, 0.35f), 0, Blend::kAtop);
    for (float x = 300; x < 520; x += 30)
      layer.Fill(Rect(x, 460, x + 5, 610), Hex(0xE8C8A0, 0.3f), 0, Blend::kAtop);
  }
  for (int i = -3; i <= 3; ++i) {
    const float top = kMiddle + static_cast<float>(i) * 18;
    const float bottom = kMiddle + static_cast<float>(i) * 30;
    layer.Fill(Line({top, 474}, {bottom, 610}, 1.6f), cloth.line.WithAlpha(0.45f), 0, Blend::kAtop);
  }
  canvas.Draw(layer, 0, 0);
  canvas.Fill(Outline(skirt, 1.8f), cloth.line.WithAlpha(0.9f));
}

void DrawSailorUniform(Canvas& canvas, const Look& look) {
  const Material blouse{Hex(0xFBFBFD), Hex(0xC9CFDE), Hex(0x6A7088)};
  const Material navy{Hex(0x34406E), Hex(0x1C2344), Hex(0x0E1226)};
  DrawSkirt(canvas, navy, false);
  DrawArm(canvas, look, blouse, navy, false, false);
  DrawArm(canvas, look, blouse, navy, true, false);
  const Shape torso = Torso();
  Part(canvas, torso, blouse, 290, 480);
  // The sailor collar lies on the shoulders and meets in a V at the chest.
  const Shape collar =
      Difference(SymmetricPolygon({{kMiddle, 392}, {330, 352}, {306, 318}, {334, 292}, {384, 282}}),
                 SymmetricPolygon({{kMiddle, 352}, {380, 294}, {384, 270}}));
  // The collar's shadow on the blouse, then the collar.
  canvas.Fill(Intersection(torso, Moved(collar, 0, 8)), blouse.shade.WithAlpha(0.6f), 4);
  Part(canvas, collar, navy, 280, 390);
  for (int side = 0; side < 2; ++side) {
    std::vector<Point> stripe = {{318, 322}, {336, 348}, {398, 382}};
    if (side == 1)
      stripe = Mirrored(stripe);
    canvas.Fill(Stroke(stripe, {2.2f}), Hex(0xF4F4FA));
  }
  // The scarf tied at the point of the V.
  const Material red{Hex(0xE0465C), Hex(0xA82438), Hex(0x601020)};
  for (int side = 0; side < 2; ++side) {
    std::vector<Point> tail = {{396, 384}, {388, 420}, {384, 446}};
    if (side == 1)
      tail = Mirrored(tail);
    Part(canvas, Stroke(tail, {10, 14, 8}), red, 380, 446, 1.4f);
    const Point loop = side == 0 ? Point{384, 378} : Mirror({384, 378});
    Part(canvas, RotatedEllipse(loop, 14, 8, side == 0 ? -0.3f : 0.3f), red, 368, 388, 1.4f);
  }
  Part(canvas, Ellipse({kMiddle, 382}, 8, 7), red, 374, 390, 1.4f);
}

void DrawCardigan(Canvas& canvas, const Look& look) {
  const Material knit{Hex(0xF4E3BE), Hex(0xD2B282), Hex(0x7E6040)};
  const Material shirt{Hex(0xFFFFFF), Hex(0xD6DAE4), Hex(0x707686)};
  const Material plaid{Hex(0x9A4444), Hex(0x5E2226), Hex(0x2E1012)};
  DrawSkirt(canvas, plaid, true);
  const Material ribbing{knit.shade, Mix(knit.shade, knit.line, 0.3f), knit.line};
  DrawArm(canvas, look, knit, ribbing, false, true);
  DrawArm(canvas, look, knit, ribbing, true, true);
  const Shape torso = Torso();
  Part(canvas, torso, knit, 290, 480);
  // The shirt in the cardigan's V, its collar and a green ribbon.
  const Shape opening = SymmetricPolygon({{kMiddle, 404}, {372, 300}, {384, 286}});
  Part(canvas, Intersection(opening, torso), shirt, 290, 400, 1.4f);
  for (int side = 0; side < 2; ++side) {
    std::vector<Point> tip = {{384, 284}, {400, 302}, {372, 314}};
    if (side == 1)
      tip = Mirrored(tip);
    Part(canvas, Polygon(tip), shirt, 284, 314, 1.4f);
  }
  const Material green{Hex(0x3E9A6C), Hex(0x1E6444), Hex(0x0C3020)};
  Part(canvas, SymmetricPolygon({{kMiddle, 306}, {384, 298}, {382, 318}, {kMiddle, 312}}), green,
       296, 318, 1.2f);
  Part(canvas, SymmetricPolygon({{kMiddle, 312}, {394, 346}, {kMiddle, 340}}), green, 310, 346,
       1.2f);
  for (float y = 420; y < 480; y += 22) {
    canvas.Fill(Circle({kMiddle, y}, 4), Hex(0x9A7A50));
    canvas.Fill(Circle({kMiddle - 1, y - 1}, 1.5f), Hex(0xE8D0A0));
  }
  canvas.Fill(Line({kMiddle, 404}, {kMiddle, 482}, 1.4f), knit.line.WithAlpha(0.7f));
  // Ribbing at the hem.
  canvas.Fill(Intersection(torso, Rect(300, 466, 500, 486)), knit.shade.WithAlpha(0.6f));
  for (float x = 344; x < 460; x += 6)
    canvas.Fill(Line({x, 468}, {x, 482}, 0.8f), knit.line.WithAlpha(0.35f));
}

void DrawFigure(Canvas& canvas, Character character, Expression expression) {
  const Look& look = LookOf(character);
  DrawBackHair(canvas, look);
  // The neck, shadowed under the chin.
  const Shape neck = Rect(384, 230, 416, 304);
  Part(canvas, neck, look.skin, 230, 304, 1.4f);
  canvas.Fill(Intersection(neck, Ellipse({kMiddle, 252}, 40, 26)), look.skin.shade, 3);
  if (character == Character::kHinata)
    DrawSailorUniform(canvas, look);
  else
    DrawCardigan(canvas, look);
  if (!look.longHair) {
    for (int side = 0; side < 2; ++side) {
      const Point ear = side == 0 ? Point{336, 190} : Mirror({336, 190});
      Part(canvas, Ellipse(ear, 8, 13), look.skin, 176, 204, 1.4f);
    }
  }
  const Shape face = FaceShape();
  Part(canvas, face, look.skin, 120, 260);
  // The fringe's shadow across the forehead.
  canvas.Fill(Intersection(face, Ellipse({kMiddle, 128}, 74, 40)), look.skin.shade.WithAlpha(0.7f),
              6);
  const Features features = FeaturesOf(expression);
  DrawFaceFeatures(canvas, look, features);
  DrawFrontHair(canvas, look);
  DrawBrow(canvas, look, false, features.brows);
  DrawBrow(canvas, look, true, features.brows);
}

}  // namespace

Canvas DrawStanding(Character character, Expression expression) {
  Canvas canvas(kScreenWidth, kScreenHeight);
  DrawFigure(canvas, character, expression);
  return canvas;
}

Canvas DrawFace(Character character, Expression expression) {
  // The face layer lies over the standing picture's head: its picture is that part of the
  // standing picture, so the two match to the pixel wherever the face is shown.
  Canvas canvas(kFaceWidth, kFaceHeight);
  canvas.SetTransform(1.0f, -static_cast<float>(kFaceLeft), -static_cast<float>(kFaceTop));
  DrawFigure(canvas, character, expression);
  canvas.ResetTransform();
  return canvas;
}

}  // namespace tamiru::demo
