/*
 * Works out a dialog's geometry without drawing it. wrapText cuts title and message into lines,
 * centredLines stacks them while moving y down, and layoutDialog adds the buttons below and then
 * shifts everything to centre the panel. Sizes come from the caller's measure function. Wrapping
 * counts in code points but slices the string at their byte offsets, so that no cut lands inside a
 * character's bytes.
 */
#include "engine/sdl/dialog_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/text_runs.h"

namespace wl {

namespace {

// Includes kana, Hangul syllables and full-width forms besides the ideographs, so Korean may break
// between syllables too.
bool isCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

std::string trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// One paragraph (no line breaks).
void wrapParagraph(const std::string& text, double maxWidth, int px, const MeasureText& measure,
                   std::vector<std::string>& out) {
  const std::vector<CodePoint> cps = decodeUtf8(text);
  // breakAfter[i]: a line may end after code point i.
  std::vector<bool> breakAfter(cps.size(), false);
  for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
    const char32_t a = cps[i].value, b = cps[i + 1].value;
    // No break is allowed before a space; it comes after it instead, so the space ends the old
    // line and is trimmed. In "ab 中文" a line may end after the space or after 中.
    breakAfter[i] = a == ' ' || (b != ' ' && (isCjk(a) || isCjk(b)));
  }
  auto bytesTo = [&](std::size_t endCp) { return endCp < cps.size() ? cps[endCp].offset : text.size(); };
  std::size_t start = 0;
  while (start < cps.size()) {
    // Measures the trimmed piece, so a space at the break does not count towards the width.
    auto fits = [&](std::size_t endCp) {
      const std::string s = trimmed(text.substr(cps[start].offset, bytesTo(endCp) - cps[start].offset));
      return measure(s, px).width <= maxWidth;
    };
    if (fits(cps.size())) {
      out.push_back(trimmed(text.substr(cps[start].offset)));
      return;
    }
    // 0 can stand for "no break fits", because a usable end is at least start + 1.
    std::size_t end = 0;
    for (std::size_t i = start; i + 1 < cps.size(); ++i) {
      if (!breakAfter[i]) continue;
      if (!fits(i + 1)) break;
      end = i + 1;
    }
    if (end == 0) {
      // A word wider than the line is cut where it overflows, keeping at least one character.
      end = start + 1;
      while (end < cps.size() && fits(end + 1)) ++end;
    }
    const std::string line = trimmed(text.substr(cps[start].offset, bytesTo(end) - cps[start].offset));
    if (!line.empty()) out.push_back(line);
    // Spaces after the break are skipped, or a run of them would open the next line.
    start = end;
    while (start < cps.size() && cps[start].value == ' ') ++start;
  }
}

// y is both input and output: it enters as the top of the first line and leaves as the bottom of
// the last.
std::vector<DialogLine> centredLines(const std::vector<std::string>& lines, int px, const MeasureText& measure,
                                     double centreX, double& y) {
  std::vector<DialogLine> out;
  for (const std::string& l : lines) {
    const TextSize s = measure(l, px);
    out.push_back({l, {centreX - s.width / 2, y, s.width, s.height}});
    y += s.height;
  }
  return out;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, double maxWidth, int px, const MeasureText& measure) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', from);
    const std::string para = text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
    // A blank line is kept as an empty entry, so "a\n\nb" gives three lines.
    if (trimmed(para).empty())
      out.push_back("");
    else
      wrapParagraph(para, maxWidth, px, measure, out);
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  return out;
}

DialogLayout layoutDialog(const Alert& alert, double screenW, double screenH, double unit, const MeasureText& measure) {
  DialogLayout L;
  L.alertId = alert.id;
  L.screenWidth = screenW;
  L.screenHeight = screenH;
  // The raised value is the one stored, and FrameRenderer::layoutFor compares against the same
  // minimum of 0.5.
  L.unit = unit = std::max(unit, 0.5);
  auto u = [unit](double v) { return v * unit; };
  L.titlePx = static_cast<int>(std::lround(u(17)));
  L.messagePx = static_cast<int>(std::lround(u(14)));
  L.buttonPx = static_cast<int>(std::lround(u(14)));
  L.radius = u(12);

  const double margin = u(12), pad = u(18), gap = u(8), buttonH = u(34), buttonPad = u(14);
  // At unit 1 a 480-pixel window gives a 330-wide panel with 294 inside; a 300-pixel one gives 276
  // and 240.
  L.panel.w = std::min(u(330), screenW - 2 * margin);
  const double inner = L.panel.w - 2 * pad;
  const double centreX = screenW / 2;

  // Laid out from y = 0 inside the panel, then moved down to centre the panel.
  double y = pad;
  if (!alert.title.empty())
    L.title = centredLines(wrapText(alert.title, inner, L.titlePx, measure), L.titlePx, measure, centreX, y);
  if (!alert.title.empty() && !alert.message.empty()) y += gap;
  if (!alert.message.empty())
    L.message = centredLines(wrapText(alert.message, inner, L.messagePx, measure), L.messagePx, measure, centreX, y);
  y += pad;

  const std::size_t n = alert.buttons.size();
  std::vector<TextSize> label(n);
  double needed = n > 1 ? gap * static_cast<double>(n - 1) : 0;
  double widest = 0;
  for (std::size_t i = 0; i < n; ++i) {
    label[i] = measure(alert.buttons[i], L.buttonPx);
    widest = std::max(widest, label[i].width + 2 * buttonPad);
  }
  // All buttons in a row share one width, so the widest label decides. With 294 inside at unit 1,
  // labels of 100 and 60 need 2 × 128 + 8 = 264 and go side by side, each 143 wide; a third button
  // raises that to 400 and stacks them.
  needed += widest * static_cast<double>(n);
  L.stacked = needed > inner;
  const double left = centreX - inner / 2;
  const double rowW = n ? (inner - gap * static_cast<double>(n - 1)) / static_cast<double>(n) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    PixelRect b;
    if (L.stacked) {
      b = {left, y, inner, buttonH};
      y += buttonH + (i + 1 < n ? gap : 0);
    } else {
      b = {left + static_cast<double>(i) * (rowW + gap), y, rowW, buttonH};
    }
    L.buttons.push_back(b);
    L.labels.push_back(
        {alert.buttons[i],
         {b.x + (b.w - label[i].width) / 2, b.y + (b.h - label[i].height) / 2, label[i].width, label[i].height}});
  }
  // Stacked buttons have moved y on one by one; a row counts its height once, here.
  if (n && !L.stacked) y += buttonH;
  if (n) y += pad;
  L.panel.h = y;

  // A panel too tall for the window starts at the margin, which keeps its title in view.
  const double top = std::max(margin, (screenH - L.panel.h) / 2);
  L.panel.x = centreX - L.panel.w / 2;
  L.panel.y = top;
  // Only y needs the shift, since every x was already worked out from the window's centre.
  for (auto* lines : {&L.title, &L.message, &L.labels})
    for (DialogLine& l : *lines) l.box.y += top;
  for (PixelRect& b : L.buttons) b.y += top;
  return L;
}

int buttonAt(const DialogLayout& layout, double x, double y) {
  for (std::size_t i = 0; i < layout.buttons.size(); ++i)
    if (layout.buttons[i].contains(x, y)) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace wl
