// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The places of the journey: the title, the road out, nightfall, the
// shrine, the two springs and the two castles.
#include <cmath>
#include <numbers>

#include "pictures.h"
#include "scene_kit.h"
#include "seeded_random.h"
#include "sprites.h"

namespace zeru::content {

namespace {

// lines: the game's name on two lines; size: their letters' height.
void PaintTitleWith(PixelCanvas& canvas, const char* const (&lines)[2], int size) {
  // The sky ramps through five inks over the full height, and stars are kept to the top three
  // quarters so none land in the hills.
  const int w = canvas.width(), h = canvas.height();
  canvas.VerticalRamp(0, h - 1, {Ink::kNight0, Ink::kNight1, Ink::kNight2, Ink::kViolet1, Ink::kViolet2});
  canvas.Stars(7, 80, 0, 0, w, h * 3 / 4);
  // a big moon low in the sky, the far castle black against it
  canvas.Ellipse(116, 76, 22, 22, Ink::kGold2);
  // The moon is built from nested discs: a kGold2 rim, a kGold3 face, and a pale highlight offset
  // up and left. The two small kGold2 spots read as craters.
  canvas.Ellipse(114, 74, 20, 20, Ink::kGold3);
  canvas.Ellipse(108, 68, 9, 9, Ink::kGold4);
  canvas.Ellipse(124, 84, 4, 3, Ink::kGold2);
  canvas.Ellipse(104, 84, 2, 2, Ink::kGold2);
  // The mountain goes down before the castle and the castle before the hills, so each later shape
  // covers the foot of the one behind it.
  Mountain(canvas, 24, 84, 44, 127, Ink::kViolet1, Ink::kNight2, Ink::kViolet1);
  Castle(canvas, 116, 104, Ink::kNight1, Ink::kNight0, Ink::kNight0, Ink::kBlack, Ink::kGold3);
  Hills(canvas, 112, 6, 0.04, 1.0, Ink::kNight0, Ink::kViolet2);
  // the hero on the near hill, looking out
  DrawHero(canvas, 34, 96);
  // the title: gold letters lit from above, a red rim, a dark outline and a drop shadow
  PixelCanvas letters = PixelCanvas::Layer(w, 64);
  for (int line = 0; line < 2; ++line) {
    const QString text = QString::fromUtf8(lines[line]);
    const int tx = (w - letters.TextWidth(text, size, true, "IPAGothic")) / 2 + (line == 0 ? -6 : 8);
    const int ty = 3 + line * 28;
    letters.Text(tx, ty, text, size, Ink::kGold3, true, "IPAGothic");
    // Drawing the same text again one pixel to the right thickens every vertical stroke by a
    // pixel.
    letters.Text(tx + 1, ty, text, size, Ink::kGold3, true, "IPAGothic");  // one pixel bolder
  }
  // Every drawn pixel is recoloured by its row within a 28-row band. Because the lines are 28
  // apart, both get the same gold-to-orange fade. For example, y 40 gives row 12, which is kGold3,
  // and y 50 gives row 22, which is kOrange.
  for (int y = 0; y < letters.height(); ++y)
    for (int x = 0; x < w; ++x) {
      if (qAlpha(letters.image().pixel(x, y)) == 0) continue;
      const int row = y % 28;
      letters.Pixel(x, y,
                    row < 9    ? Ink::kGold4
                    : row < 17 ? Ink::kGold3
                    : row < 22 ? Ink::kGold2
                               : Ink::kOrange);
    }
  // Outline marks every transparent pixel that touches a drawn one. The first call adds a red ring
  // around the glyphs. The second then treats that ring as drawn and puts the dark outline outside
  // it.
  letters.Outline(Ink::kRed1);
  letters.Outline(Ink::kOutline);
  // The shadow is copied from the letters after both outlines, so it also covers the outline.
  // Letters are stamped at y 4 and the shadow at (2, 6), which lets it show 2 px right and 2 px
  // below.
  PixelCanvas shadow = PixelCanvas::Layer(w, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < w; ++x)
      if (qAlpha(letters.image().pixel(x, y))) shadow.Pixel(x, y, Ink::kNight0);
  canvas.Stamp(shadow, 2, 6);
  canvas.Stamp(letters, 0, 4);
  canvas.Sparkle(14, 8, 3, Ink::kGold3, Ink::kWhite);
  canvas.Sparkle(146, 40, 2, Ink::kGold3, Ink::kWhite);
}

}  // namespace

// The kana lines are drawn at 23 px letter height.
void PaintTitle(PixelCanvas& canvas) { PaintTitleWith(canvas, {"ザムリザムリ", "ヨルネピア"}, 23); }

// Latin letters are wider than the kana they stand for: a smaller size keeps both lines inside.
void PaintEnglishTitle(PixelCanvas& canvas) { PaintTitleWith(canvas, {"Zamuri-Zamuri", "Yorunepia"}, 19); }

void PaintStart(PixelCanvas& canvas) {
  // dawn
  canvas.VerticalRamp(0, 52, {Ink::kViolet1, Ink::kViolet2, Ink::kPink1, Ink::kOrange, Ink::kGold3});
  canvas.Ellipse(92, 53, 12, 12, Ink::kGold4);
  canvas.Ellipse(92, 53, 9, 9, Ink::kWhite);
  Cloud(canvas, 14, 16, 26, Ink::kPink2, Ink::kPink1);
  Cloud(canvas, 100, 10, 20, Ink::kPink2, Ink::kPink1);
  // Both mountains use the same inks and share the baseline y 58, so they read as one range.
  Mountain(canvas, 60, 30, 40, 58, Ink::kViolet3, Ink::kViolet2, Ink::kPink2);
  Mountain(canvas, 118, 36, 34, 58, Ink::kViolet3, Ink::kViolet2, Ink::kPink2);
  Hills(canvas, 58, 3, 0.08, 0.5, Ink::kLeaf1, Ink::kLeaf2);
  Hills(canvas, 66, 4, 0.05, 2.0, Ink::kLeaf2, Ink::kLeaf3);
  // the road from the viewer's feet to the far mountains
  for (int y = 60; y < 100; ++y) {
    // t runs from 0 at y 60 to 0.975 at y 99. The road's centre drifts 30 px left with a sine
    // wobble, and its half-width grows with t squared. At y 80, t is 0.5, the centre is 88 − 15 +
    // 10·sin 2.5 ≈ 78.98, which truncates to 78, and half is 5, so sand covers x 73 to 82.
    const double t = (y - 60) / 40.0;
    const double centre = 88 - 30 * t + 10 * std::sin(t * 5.0);
    const int half = static_cast<int>(1 + t * t * 16);
    canvas.Rect(static_cast<int>(centre) - half, y, half * 2, 1, Ink::kSand);
    // Only the left edge gets a darker pixel, which gives the road a one-sided shadow.
    canvas.Pixel(static_cast<int>(centre) - half, y, Ink::kEarth3);
  }
  GrassTufts(canvas, 3, 40, 72, 100, Ink::kLeaf2, Ink::kLeaf4);
  // the home village behind
  canvas.Rect(10, 62, 16, 10, Ink::kEarth4);
  canvas.Rect(20, 62, 6, 10, Ink::kEarth3);
  canvas.Polygon({QPoint(8, 63), QPoint(18, 54), QPoint(28, 63)}, Ink::kRed2);
  // The second triangle repaints the right half of the roof darker.
  canvas.Polygon({QPoint(18, 54), QPoint(28, 63), QPoint(18, 63)}, Ink::kRed1);
  canvas.Rect(14, 66, 3, 6, Ink::kEarth1);
  // This small gold square is a lit window on the dark half of the house.
  canvas.Rect(21, 65, 3, 3, Ink::kGold3);
  RoundTree(canvas, 34, 72, 18, Ink::kLeaf1, Ink::kLeaf2, Ink::kLeaf3);
  // a signpost pointing down the road
  canvas.Rect(110, 70, 2, 16, Ink::kEarth1);
  // The board's point at x 122 aims right, past the post at x 110.
  canvas.Polygon({QPoint(100, 70), QPoint(118, 70), QPoint(122, 73), QPoint(118, 76), QPoint(100, 76)},
                 Ink::kEarth3);
  canvas.Rect(100, 70, 18, 1, Ink::kEarth4);
  canvas.Rect(103, 73, 12, 1, Ink::kEarth1);
  // the hero sets out, and birds go ahead
  DrawHero(canvas, 58, 72);
  // Each bird is four outline pixels: a raised left wing tip, a lower body pixel, and a two-pixel
  // raised right wing.
  for (auto [bx, by] : {std::pair{70, 22}, std::pair{78, 18}, std::pair{84, 24}}) {
    canvas.Pixel(bx - 1, by - 1, Ink::kOutline);
    canvas.Pixel(bx, by, Ink::kOutline);
    canvas.Pixel(bx + 1, by - 1, Ink::kOutline);
    canvas.Pixel(bx + 2, by - 1, Ink::kOutline);
  }
}

void PaintNightfall(PixelCanvas& canvas) {
  // Six inks spread over rows 0 to 64 run from night at the top to red at the horizon. Stars are
  // then limited to the top 40 rows, the darkest part.
  canvas.VerticalRamp(0, 64,
                      {Ink::kNight0, Ink::kNight1, Ink::kNight2, Ink::kViolet1, Ink::kPink0, Ink::kRed2});
  canvas.Stars(11, 45, 0, 0, canvas.width(), 40);
  CrescentMoon(canvas, 108, 20, 11, Ink::kGold4, Ink::kGold3);
  Mountain(canvas, 30, 38, 46, 66, Ink::kNight2, Ink::kNight1, Ink::kNight2);
  Mountain(canvas, 100, 44, 40, 66, Ink::kNight2, Ink::kNight1, Ink::kNight2);
  Hills(canvas, 66, 3, 0.07, 0.3, Ink::kNight1, Ink::kViolet1);
  Hills(canvas, 76, 3, 0.04, 2.3, Ink::kNight0, Ink::kNight2);
  // The two pines are drawn last among the scenery, so they stand in front of both hill bands.
  PineTree(canvas, 12, 80, 30, Ink::kNight0, Ink::kNight1);
  PineTree(canvas, 124, 82, 34, Ink::kNight0, Ink::kNight1);
  // the camp: a tent lit from inside and a small fire
  canvas.Polygon({QPoint(40, 86), QPoint(58, 62), QPoint(76, 86)}, Ink::kEarth1);
  canvas.Polygon({QPoint(58, 62), QPoint(76, 86), QPoint(64, 86)}, Ink::kEarth0);
  canvas.Polygon({QPoint(52, 86), QPoint(58, 72), QPoint(62, 86)}, Ink::kGold2);
  canvas.Polygon({QPoint(55, 86), QPoint(58, 77), QPoint(60, 86)}, Ink::kGold3);
  canvas.Line(58, 62, 58, 58, Ink::kEarth2);
  // the fire's glow on the ground
  for (int y = 82; y < 96; ++y)
    for (int x = 78; x < 110; ++x) {
      // d is the distance from (94, 89) on an ellipse of radii 16 by 6, so the glow is wide and
      // flat. Coverage (1 − d)·14 thins it outward. At the centre, 14 of 16 Bayer cells light; at
      // d = 0.5, 7 of 16 do.
      const double d = std::hypot((x - 94) / 16.0, (y - 89) / 6.0);
      if (d < 1.0 && DitherOn(x, y, static_cast<int>((1.0 - d) * 14))) canvas.Pixel(x, y, Ink::kEarth1);
    }
  // The logs go down after the glow and before the flames, so the flames sit on them.
  canvas.Rect(88, 88, 12, 2, Ink::kEarth0);
  canvas.Line(88, 90, 99, 87, Ink::kEarth1);
  // Three nested triangles, red then orange then gold, each lower and narrower than the last, make
  // the fire's core brightest.
  canvas.Polygon({QPoint(89, 88), QPoint(94, 74), QPoint(99, 88)}, Ink::kRed3);
  canvas.Polygon({QPoint(91, 88), QPoint(94, 78), QPoint(97, 88)}, Ink::kOrange);
  canvas.Polygon({QPoint(93, 88), QPoint(94, 82), QPoint(95, 88)}, Ink::kGold4);
  // Single pixels rising above the fire fade from orange sparks into grey smoke.
  canvas.Pixel(96, 71, Ink::kOrange);
  canvas.Pixel(92, 68, Ink::kRed3);
  canvas.Pixel(95, 64, Ink::kStone2);
  canvas.Pixel(94, 61, Ink::kStone1);
}

void PaintShrine(PixelCanvas& canvas) {
  const int w = canvas.width();
  // The ramp ends in leaf green at row 99, so the forest floor blends into the hill band drawn
  // over it.
  canvas.VerticalRamp(0, 99, {Ink::kNight1, Ink::kNight2, Ink::kAqua0, Ink::kLeaf0});
  // tall dark trees frame the clearing
  for (int i = 0; i < 6; ++i) {
    // Left trees step right by 5 px, with every odd one pulled back 3 px: x is 4, 6, 14, 16, 24,
    // 26. Heights alternate 60 and 74, and bases cycle through 80, 84 and 88. The right-hand trees
    // mirror this from w − 6.
    PineTree(canvas, 4 + i * 5 - (i % 2) * 3, 80 + (i % 3) * 4, 60 + (i % 2) * 14, Ink::kNight0, Ink::kLeaf0);
    PineTree(canvas, w - 6 - i * 5 + (i % 2) * 3, 80 + (i % 3) * 4, 60 + (i % 2) * 12, Ink::kNight0,
             Ink::kLeaf0);
  }
  Hills(canvas, 84, 2, 0.05, 1.0, Ink::kLeaf0, Ink::kLeaf1);
  // a halo of light around the shrine
  for (int y = 20; y < 95; ++y)
    for (int x = 28; x < 110; ++x) {
      // The halo is an ellipse of radii 40 by 36 centred on the shrine at (68, 58). Dithered
      // coverage falls from 12 of 16 at the centre to none at the rim.
      const double d = std::hypot((x - 68) / 40.0, (y - 58) / 36.0);
      if (d < 1.0 && DitherOn(x, y, static_cast<int>((1.0 - d) * 12))) canvas.Pixel(x, y, Ink::kAqua0);
    }
  // stone steps and plinth
  canvas.Rect(44, 88, 48, 5, Ink::kStone2);
  canvas.Rect(44, 88, 48, 1, Ink::kStone3);
  canvas.Rect(50, 82, 36, 6, Ink::kStone3);
  canvas.Rect(50, 82, 36, 1, Ink::kStone4);
  canvas.Rect(80, 82, 6, 6, Ink::kStone2);
  // the little house of the shrine
  canvas.Rect(54, 56, 28, 26, Ink::kEarth2);
  canvas.Rect(76, 56, 6, 26, Ink::kEarth1);
  // The dark doorway is painted first. The nested aqua ellipses then make a glowing shape inside
  // it, and the post at x 66 splits it down the middle.
  canvas.Rect(58, 60, 18, 20, Ink::kNight0);
  canvas.Ellipse(67, 70, 5, 6, Ink::kAqua1);
  canvas.Ellipse(67, 70, 3, 4, Ink::kAqua2);
  canvas.Ellipse(67, 69, 1, 2, Ink::kAqua3);
  canvas.Rect(66, 60, 2, 20, Ink::kEarth1);
  // The roof is a triangle with its right half redrawn darker. It follows the same
  // light-from-the-left rule as the walls.
  canvas.Polygon({QPoint(46, 58), QPoint(68, 40), QPoint(90, 58)}, Ink::kStone3);
  canvas.Polygon({QPoint(68, 40), QPoint(90, 58), QPoint(68, 58)}, Ink::kStone2);
  canvas.Rect(46, 57, 45, 2, Ink::kStone1);
  canvas.Rect(66, 37, 4, 4, Ink::kStone4);
  // a rope with paper streamers across the front
  for (int x = 54; x <= 82; ++x) {
    // The sag follows half a sine wave: 0 at x 54 and x 82, and 3 px at x 68. At x 61 the angle is
    // π/4, and 3·0.707 truncates to 2, so the rope sits at y 62.
    const int sag = static_cast<int>(3.0 * std::sin((x - 54) / 28.0 * std::numbers::pi));
    canvas.Pixel(x, 60 + sag, Ink::kSand);
  }
  for (int x : {59, 67, 75}) {
    // Streamers use the same sag formula, so each one hangs from the rope pixel above it. At x 59,
    // 3·sin(5π/28) ≈ 1.6 truncates to 1, so the streamer spans y 62 to 65.
    const int sag = static_cast<int>(3.0 * std::sin((x - 54) / 28.0 * std::numbers::pi));
    canvas.Rect(x, 61 + sag, 2, 4, Ink::kWhite);
    canvas.Pixel(x + 1, 65 + sag, Ink::kStone4);
  }
  // drifting wisps
  SeededRandom random(5);
  for (int i = 0; i < 12; ++i) {
    const int x = 30 + random.Below(78), y = 20 + random.Below(60);
    // Each wisp is a three-pixel vertical streak that fades from its brightest pixel at the top.
    canvas.Pixel(x, y, Ink::kAqua3);
    canvas.Pixel(x, y + 1, Ink::kAqua2);
    canvas.Pixel(x, y + 2, Ink::kAqua1);
  }
  canvas.Sparkle(67, 30, 2, Ink::kAqua2, Ink::kWhite);
}

void PaintGoddessSpring(PixelCanvas& canvas) {
  canvas.VerticalRamp(0, 70, {Ink::kAqua1, Ink::kAqua2, Ink::kAqua3, Ink::kWhite});
  Rays(canvas, 68, 40, 10, Ink::kAqua2, Ink::kAqua3, 0.0);
  // Pixels outside the ellipse of radii 60 by 50 around (68, 40) turn solid kAqua1. The ring
  // between 0.8 and 1.0 gets a half checker of kAqua1 and kAqua2, and the inside keeps the ramp
  // and rays. Together this frames the glow.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const double d = std::hypot((x - 68) / 60.0, (y - 40) / 50.0);
      if (d > 0.8)
        canvas.Pixel(x, y, d > 1.0 ? Ink::kAqua1 : (DitherOn(x, y, 8) ? Ink::kAqua1 : Ink::kAqua2));
    }
  // a green bank around the spring
  Hills(canvas, 70, 2, 0.06, 0.0, Ink::kLeaf2, Ink::kLeaf4);
  // Each ellipse sits inside the one before it. The leaf ellipse is left as a green rim about 4 px
  // wide at the sides and 2 px at top and bottom, and the two aqua ellipses form the water.
  canvas.Ellipse(68, 84, 54, 13, Ink::kLeaf1);
  canvas.Ellipse(68, 84, 50, 11, Ink::kAqua1);
  canvas.Ellipse(66, 83, 44, 8, Ink::kAqua2);
  canvas.Rect(36, 82, 12, 1, Ink::kAqua3);
  canvas.Rect(84, 86, 16, 1, Ink::kAqua3);
  // flowers at the edge
  SeededRandom random(21);
  for (int i = 0; i < 18; ++i) {
    const int x = random.Below(canvas.width());
    const int y = 72 + random.Below(26);
    // This skips any flower inside an ellipse of radii 52 by 12, slightly smaller than the 54 by
    // 13 green rim, so flowers land only on the rim or the bank. As a result, fewer than 18 may be
    // drawn.
    if (std::hypot((x - 68) / 52.0, (y - 84) / 12.0) < 1.0) continue;
    // Odd i gives a pink flower and even i a white one, each with a gold centre pixel on its
    // right.
    canvas.Pixel(x, y, i % 2 ? Ink::kPink2 : Ink::kWhite);
    canvas.Pixel(x + 1, y, Ink::kGold3);
  }
  // the goddess rising from the water
  PixelCanvas goddess = PixelCanvas::Layer(50, 70);
  goddess.Ellipse(25, 12, 13, 13, Ink::kGold3);  // halo
  goddess.Ellipse(25, 12, 11, 11, Ink::kGold4);
  goddess.Ellipse(25, 12, 9, 9, Ink::kGold3);
  // The hair is drawn before the robe and face, so it shows only around and below them.
  goddess.Polygon({QPoint(16, 14), QPoint(34, 14), QPoint(38, 46), QPoint(12, 46)}, Ink::kGold3);   // hair
  goddess.Polygon({QPoint(18, 24), QPoint(32, 24), QPoint(40, 66), QPoint(10, 66)}, Ink::kStone5);  // robe
  goddess.Polygon({QPoint(25, 24), QPoint(32, 24), QPoint(40, 66), QPoint(27, 66)}, Ink::kStone4);
  goddess.Polygon({QPoint(18, 26), QPoint(4, 16), QPoint(2, 18), QPoint(16, 32)},
                  Ink::kSkin2);  // arms raised
  goddess.Polygon({QPoint(32, 26), QPoint(46, 16), QPoint(48, 18), QPoint(34, 32)}, Ink::kSkin1);
  goddess.Ellipse(25, 15, 6, 7, Ink::kSkin2);
  goddess.Rect(19, 8, 12, 4, Ink::kGold3);
  goddess.Pixel(22, 16, Ink::kSky0);
  goddess.Pixel(28, 16, Ink::kSky0);
  goddess.Pixel(25, 19, Ink::kPink1);
  goddess.Rect(18, 30, 14, 2, Ink::kGold2);
  goddess.Outline(Ink::kAqua1);
  canvas.Stamp(goddess, 43, 10);
  // The ripples are drawn after the stamp. The layer's bottom row lands at canvas y 79, so the
  // ellipse at y 78 ± 3 hides the robe's hem and she seems to rise out of the water.
  canvas.Ellipse(68, 78, 22, 3, Ink::kAqua3);
  canvas.Ellipse(68, 78, 16, 2, Ink::kWhite);
  for (auto [x, y] : {std::pair{30, 24}, std::pair{108, 30}, std::pair{22, 56}, std::pair{114, 60}})
    canvas.Sparkle(x, y, 2, Ink::kAqua3, Ink::kWhite);
}

void PaintDemonSpring(PixelCanvas& canvas) {
  canvas.VerticalRamp(0, 99, {Ink::kBlack, Ink::kViolet0, Ink::kViolet1, Ink::kViolet0});
  // cave walls
  canvas.Polygon(
      {QPoint(0, 0), QPoint(30, 0), QPoint(22, 30), QPoint(28, 60), QPoint(14, 100), QPoint(0, 100)},
      Ink::kStone0);
  canvas.Polygon(
      {QPoint(137, 0), QPoint(104, 0), QPoint(114, 34), QPoint(106, 64), QPoint(122, 100), QPoint(137, 100)},
      Ink::kStone0);
  canvas.Line(22, 30, 28, 60, Ink::kStone1);
  canvas.Line(114, 34, 106, 64, Ink::kStone1);
  // green flames on either side
  for (int fx : {18, 118}) {
    canvas.Rect(fx - 1, 70, 3, 20, Ink::kStone1);
    canvas.Polygon({QPoint(fx - 4, 70), QPoint(fx, 56), QPoint(fx + 4, 70)}, Ink::kLeaf3);
    canvas.Polygon({QPoint(fx - 2, 70), QPoint(fx, 62), QPoint(fx + 2, 70)}, Ink::kLeaf4);
  }
  // the violet pool
  canvas.Ellipse(68, 86, 50, 12, Ink::kStone1);
  canvas.Ellipse(68, 86, 46, 10, Ink::kViolet2);
  canvas.Ellipse(66, 85, 40, 7, Ink::kViolet3);
  // the demon of the spring, grinning, arms folded, rising out of a plume of smoke
  PixelCanvas demon = PixelCanvas::Layer(70, 84);
  // The plume is drawn first so the torso covers its top. It narrows into a wisp that ends in a
  // flat ellipse at the layer's bottom.
  demon.Polygon({QPoint(26, 54), QPoint(46, 54), QPoint(42, 66), QPoint(36, 74), QPoint(38, 82),
                 QPoint(30, 82), QPoint(30, 72), QPoint(28, 64)},
                Ink::kViolet2);
  demon.Ellipse(34, 80, 12, 3, Ink::kViolet3);
  demon.Polygon({QPoint(8, 28), QPoint(62, 28), QPoint(48, 58), QPoint(22, 58)}, Ink::kViolet2);  // torso
  demon.Polygon({QPoint(44, 28), QPoint(62, 28), QPoint(48, 58), QPoint(38, 58)}, Ink::kViolet1);
  demon.Ellipse(12, 31, 7, 6, Ink::kViolet3);  // shoulders
  demon.Ellipse(58, 31, 7, 6, Ink::kViolet2);
  demon.Rect(22, 52, 26, 4, Ink::kGold2);  // sash
  demon.Rect(22, 52, 26, 1, Ink::kGold3);
  // The folded arms are a single band across the torso. A darker lower row and a centre line split
  // it into two forearms.
  demon.Rect(10, 38, 50, 9, Ink::kViolet3);  // folded arms
  demon.Rect(10, 45, 50, 2, Ink::kViolet1);
  demon.Line(34, 38, 34, 46, Ink::kViolet1);
  demon.Rect(8, 37, 5, 10, Ink::kGold3);  // bracelets
  demon.Rect(57, 37, 5, 10, Ink::kGold2);
  // The head sits at layer x 35, which the stamp at x 33 places at canvas x 68, over the centre of
  // the pool.
  demon.ShadedEllipse(35, 18, 10, 11, Ink::kViolet1, Ink::kViolet2, Ink::kViolet3);  // head
  demon.Polygon({QPoint(27, 12), QPoint(16, 8), QPoint(12, 0), QPoint(22, 4), QPoint(30, 8)}, Ink::kGold3);
  demon.Polygon({QPoint(43, 12), QPoint(54, 8), QPoint(58, 0), QPoint(48, 4), QPoint(40, 8)}, Ink::kGold2);
  demon.Rect(28, 15, 5, 3, Ink::kGold4);  // eyes
  demon.Rect(38, 15, 5, 3, Ink::kGold4);
  demon.Pixel(31, 16, Ink::kOutline);
  demon.Pixel(40, 16, Ink::kOutline);
  // These two short outline strokes slope down toward the centre as frowning brows.
  demon.Line(26, 13, 32, 14, Ink::kOutline);
  demon.Line(44, 13, 38, 14, Ink::kOutline);
  demon.Rect(29, 22, 13, 3, Ink::kOutline);  // grin
  // This lights x 30, 32, … 40 on the grin's top row, giving six white teeth.
  for (int x = 30; x < 41; x += 2) demon.Pixel(x, 22, Ink::kWhite);
  demon.Pixel(24, 20, Ink::kGold3);  // earrings
  demon.Pixel(46, 20, Ink::kGold3);
  // The outline traces the whole layer, so it also rings the smoke plume.
  demon.Outline(Ink::kOutline);
  canvas.Stamp(demon, 33, 6);
  for (auto [x, y] : {std::pair{34, 40}, std::pair{100, 24}, std::pair{96, 70}, std::pair{40, 74}})
    canvas.Sparkle(x, y, 1, Ink::kLeaf4, Ink::kWhite);
}

void PaintDreamCastle(PixelCanvas& canvas) {
  canvas.VerticalRamp(0, 99, {Ink::kViolet3, Ink::kViolet4, Ink::kPink2, Ink::kGold4});
  canvas.Stars(31, 16, 0, 0, canvas.width(), 30);
  // a rainbow over the castle
  const Ink bands[] = {Ink::kRed3, Ink::kOrange, Ink::kGold3, Ink::kLeaf4, Ink::kAqua2, Ink::kViolet3};
  // The ellipse is centred at (68, 80) with vertical distance scaled by 1.1. band is 60 − d
  // truncated toward zero. A pixel at (68, 28) has d = 57.2, so band 2 is kGold3. Truncation
  // toward zero also makes band 0 cover d from 59 to 61, twice the width of the others.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < canvas.width(); ++x) {
      const double d = std::hypot(x - 68.0, (y - 80.0) * 1.1);
      const int band = static_cast<int>(60.0 - d);
      if (band >= 0 && band < 6) canvas.Pixel(x, y, bands[band]);
    }
  Cloud(canvas, 6, 30, 30, Ink::kWhite, Ink::kPink2);
  Cloud(canvas, 104, 22, 26, Ink::kWhite, Ink::kPink2);
  // the cloud island that carries the castle
  canvas.Ellipse(68, 82, 46, 10, Ink::kPink1);
  canvas.Ellipse(68, 79, 44, 9, Ink::kWhite);
  // Six puffs from x 30 to 105, alternating up by 2 px, give the island a bumpy top edge.
  for (int i = 0; i < 6; ++i) canvas.Ellipse(30 + i * 15, 78 - (i % 2) * 2, 9, 6, Ink::kWhite);
  Castle(canvas, 68, 76, Ink::kStone5, Ink::kViolet4, Ink::kPink1, Ink::kPink0, Ink::kGold3);
  // This pink ellipse is drawn after the castle, so it covers the castle's base and sets it into
  // the cloud.
  canvas.Ellipse(68, 84, 42, 4, Ink::kPink2);
  // gold raining down
  SeededRandom random(17);
  for (int i = 0; i < 12; ++i) {
    const int x = 4 + random.Below(128), y = 40 + random.Below(56);
    // Coins within 30 px of the centre column and above y 80 are dropped so none sit on the
    // castle. That means fewer than 12 may be drawn.
    if (std::abs(x - 68) < 30 && y < 80) continue;
    DrawCoin(canvas, x, y);
  }
  canvas.Sparkle(38, 44, 2, Ink::kGold3, Ink::kWhite);
  canvas.Sparkle(100, 50, 2, Ink::kGold3, Ink::kWhite);
}

void PaintTimeCastle(PixelCanvas& canvas) {
  canvas.VerticalRamp(0, 99, {Ink::kNight0, Ink::kNight1, Ink::kAqua0, Ink::kNight2});
  // a giant clock face in the sky
  const int cx = 68, cy = 38, r = 30;
  canvas.Ellipse(cx, cy, r + 2, r + 2, Ink::kGold1);
  canvas.Ellipse(cx, cy, r, r, Ink::kGold3);
  canvas.Ellipse(cx, cy, r - 3, r - 3, Ink::kSand);
  // The highlight disc is offset up and left from the face's centre, matching the lighting of the
  // other round shapes.
  canvas.Ellipse(cx - 4, cy - 4, r - 10, r - 10, Ink::kGold4);
  for (int hour = 0; hour < 12; ++hour) {
    // a is measured clockwise from twelve o'clock, because x uses sin and y subtracts cos. Ticks
    // sit 24 px out. Hours divisible by 3 get a 3×3 square: hour 3 gives a square over x 91 to 93,
    // y 37 to 39. All other hours get one pixel.
    const double a = hour / 12.0 * 2.0 * std::numbers::pi;
    const int tx = cx + static_cast<int>(std::lround(std::sin(a) * (r - 6)));
    const int ty = cy - static_cast<int>(std::lround(std::cos(a) * (r - 6)));
    canvas.Rect(tx - (hour % 3 == 0), ty - (hour % 3 == 0), 1 + 2 * (hour % 3 == 0), 1 + 2 * (hour % 3 == 0),
                Ink::kOutline);
  }
  // hands turning back
  canvas.Line(cx, cy, cx - 12, cy - 14, Ink::kOutline);
  // Drawing the short hand again one pixel to the right makes it two pixels wide.
  canvas.Line(cx + 1, cy, cx - 11, cy - 14, Ink::kOutline);
  canvas.Line(cx, cy, cx + 18, cy + 6, Ink::kRed1);
  canvas.Ellipse(cx, cy, 2, 2, Ink::kRed1);
  // the spiral of time around it
  for (int i = 0; i < 260; ++i) {
    // The spiral makes two full turns of 4π. Its radius grows from 34 toward 64, and its vertical
    // extent is squashed to 0.7. At i 130, a is 2π and rr is 49, which plots (117, 38). Every
    // third dot is brighter.
    const double t = i / 260.0;
    const double a = t * 4.0 * std::numbers::pi;
    const double rr = r + 4 + t * 30;
    canvas.Pixel(cx + static_cast<int>(std::cos(a) * rr), cy + static_cast<int>(std::sin(a) * rr * 0.7),
                 i % 3 ? Ink::kAqua2 : Ink::kAqua3);
  }
  // the tall castle of time in front
  canvas.Rect(48, 62, 40, 38, Ink::kNight1);
  canvas.Rect(76, 62, 12, 38, Ink::kNight0);
  // Battlements are placed every 5 px. Those past x 74 take the darker ink of the shaded right
  // wall below them.
  for (int bx = 48; bx < 88; bx += 5) canvas.Rect(bx, 59, 3, 3, bx > 74 ? Ink::kNight0 : Ink::kNight1);
  canvas.Rect(30, 74, 16, 26, Ink::kNight1);
  canvas.Polygon({QPoint(28, 75), QPoint(38, 58), QPoint(48, 75)}, Ink::kAqua0);
  canvas.Rect(90, 74, 16, 26, Ink::kNight0);
  canvas.Polygon({QPoint(88, 75), QPoint(98, 58), QPoint(108, 75)}, Ink::kAqua0);
  for (auto [wx, wy] : {std::pair{56, 70}, std::pair{66, 70}, std::pair{56, 82}, std::pair{36, 82},
                        std::pair{96, 82}, std::pair{78, 76}})
    canvas.Rect(wx, wy, 2, 4, Ink::kGold3);
  canvas.Rect(62, 90, 8, 10, Ink::kOutline);
  // an hourglass at the gate
  canvas.Rect(112, 78, 12, 2, Ink::kEarth3);
  canvas.Rect(112, 96, 12, 2, Ink::kEarth3);
  canvas.Polygon({QPoint(113, 80), QPoint(123, 80), QPoint(118, 88)}, Ink::kAqua3);
  canvas.Polygon({QPoint(113, 96), QPoint(123, 96), QPoint(118, 88)}, Ink::kAqua3);
  canvas.Polygon({QPoint(115, 96), QPoint(121, 96), QPoint(118, 91)}, Ink::kGold3);
  canvas.Rect(116, 81, 5, 2, Ink::kGold3);
  canvas.Pixel(118, 89, Ink::kGold3);
  // The stars come last, so in the top 60 rows they can land on the clock and the spiral as well
  // as the sky.
  canvas.Stars(43, 20, 0, 0, canvas.width(), 60);
}

}  // namespace zeru::content
