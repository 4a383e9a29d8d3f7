// The UI lint: what a player would trip over on the screen as it is now.
// The scripted driver's `lint` command fails with these findings, and `dump`
// carries them.
//
// The screen is every visible element drawn from the last full-screen element
// that takes the pointer (a modal mask, a full-screen panel) upwards: what
// lies below such an element is out of play by design. On that screen:
//   text-overflow   a label's laid-out text is larger than its box
//   masked-text     a label's box is cut by a mask (a scroll view's viewport,
//                   whose content moves by design, does not count)
//   missing-glyph   a character the font cannot draw (shown as "?")
//   broken-text     bytes that are not UTF-8
//   error-text      "#ERROR#", the text shown for a missing text key
//   small-target    a tappable element under 80 × 80 canvas units (~7 mm)
//   covered-target  a tappable element whose tap mostly lands on another
//                   element it does not belong to
//   low-contrast    text against what is behind it below 4.5:1, where that can
//                   be read off plain colours: the label's colour (and each
//                   coloured run) against the nearest opaque plain Image, or the
//                   clear colour, with translucent plain Images between blended
//                   in. Text over a picture is not judged.
//
// It judges the screen as drawn this frame, fades and scales included, so a
// script lints once a pop-in or a fade has settled.
//
// Depends on: ui_layers.h, inspect.h, label.h, canvas.h, selectable.h,
// scroll_rect.h, engine/render/text.h, engine/platform/font_face.h.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace vt::ui {

struct LintFinding {
  std::string kind;     // one of the names above
  std::string path;     // the element's path
  std::string message;  // "path: what is wrong", ready to print
};

// Smallest tappable size a finger hits reliably, in canvas units.
constexpr float kMinTapSize = 80;
// Least contrast ratio of text against its background.
constexpr double kMinContrast = 4.5;

std::vector<LintFinding> Lint();

// The findings one per line, for a failing script.
std::string FormatFindings(const std::vector<LintFinding>& findings);

// The contrast ratio of two opaque colours, 1 to 21 (relative luminance of
// sRGB colours).
double ContrastRatio(Color a, Color b);

}  // namespace vt::ui
