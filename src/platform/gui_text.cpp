/*
 * Breaks text into lines, measures the block and retries at smaller sizes until it fits a box.
 * SpriteText::LayOut passes the label's fields to LayOutText, which splits at newlines and, when
 * wrapping, hands each paragraph to a LineBreaker. Every retry breaks the lines afresh, since a
 * smaller size may let more words share a line.
 */
#include "platform/gui_text.h"

#include <algorithm>

#include "platform/font_metrics.h"

namespace platform {
namespace {

constexpr float kShrinkStep = 0.05f;  // share of the full size given up per try

// Keeps empty parts, so a blank line between two newlines survives and an empty text gives one
// empty part. The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto end = text.find(at);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

// Bytes in the UTF-8 character that this byte starts. A stray continuation byte counts as one, so
// a caller stepping by the result still moves forward.
std::size_t Utf8Length(unsigned char lead) { return lead < 0xc0 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4; }

class LineBreaker {
 public:
  LineBreaker(const FontMetrics& metrics, float size, float wrapWidth, std::vector<std::string>& lines)
      : metrics_(metrics), size_(size), wrapWidth_(wrapWidth), lines_(lines) {}

  void Paragraph(std::string_view paragraph) {
    line_.clear();
    for (std::string_view word : Split(paragraph, ' ')) {
      // Runs of spaces yield empty parts; skipping them collapses a run into the single space that
      // Word puts in.
      if (!word.empty()) Word(word);
    }
    // Pushed even when empty, so a blank paragraph keeps its line.
    lines_.push_back(line_);
  }

 private:
  bool Fits(std::string_view line) const { return metrics_.LineWidth(line, size_) <= wrapWidth_; }

  void Word(std::string_view word) {
    const std::string joined = line_.empty() ? std::string(word) : line_ + " " + std::string(word);
    if (Fits(joined)) {
      line_ = joined;
      return;
    }
    if (!line_.empty()) lines_.push_back(line_);
    line_.clear();
    // Too long for a line of its own: it breaks between characters.
    for (std::size_t i = 0; i < word.size();) {
      // The cap keeps a character cut off at the word's end from stepping past it.
      const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(word[i])), word.size() - i);
      const std::string longer = line_ + std::string(word.substr(i, length));
      // An empty line takes its character even if that is too wide, so no blank line is pushed in
      // a very narrow box.
      if (!line_.empty() && !Fits(longer)) {
        lines_.push_back(line_);
        line_ = std::string(word.substr(i, length));
      } else {
        line_ = longer;
      }
      i += length;
    }
  }

  const FontMetrics& metrics_;
  float size_, wrapWidth_;
  std::vector<std::string>& lines_;
  std::string line_;
};

bool FitsBox(const TextLayout& layout, float boxWidth, float boxHeight) {
  return (boxWidth <= 0 || layout.width <= boxWidth) && (boxHeight <= 0 || layout.height <= boxHeight);
}

}  // namespace

TextLayout LayOutText(const FontMetrics& metrics, std::string_view text, float size, float lineSpacing,
                      float wrapWidth) {
  TextLayout layout;
  layout.size = size;
  if (text.empty() || size <= 0) return layout;
  for (std::string_view paragraph : Split(text, '\n')) {
    if (wrapWidth > 0) LineBreaker(metrics, size, wrapWidth, layout.lines).Paragraph(paragraph);
    else layout.lines.emplace_back(paragraph);
  }
  for (const std::string& line : layout.lines) layout.width = std::max(layout.width, metrics.LineWidth(line, size));
  // The last line adds only its own height: three lines at size 20 with spacing 1.5 give 20 + 20 *
  // 1.5 * 2 = 80. Split returns at least one part, so the line count is not zero here.
  layout.height = size + size * lineSpacing * static_cast<float>(layout.lines.size() - 1);
  return layout;
}

TextLayout SpriteText::LayOut(std::string_view shown) const {
  const FontMetrics& metrics = FontMetrics::Default();
  const float wrapWidth = wrap ? width : 0;
  TextLayout layout = LayOutText(metrics, shown, characterSize, lineSpacing, wrapWidth);
  const float smallest = std::clamp(minScale, 0.0f, 1.0f);
  // The small tolerance keeps rounding in the repeated subtraction from skipping a try at the
  // limit: with minScale 0.9 the tries are 0.95 and 0.9. If none fits, the last layout tried is
  // returned, still too big.
  for (float scale = 1 - kShrinkStep; !FitsBox(layout, width, height) && scale >= smallest - 1e-4f; scale -= kShrinkStep) {
    layout = LayOutText(metrics, shown, characterSize * std::max(scale, smallest), lineSpacing, wrapWidth);
  }
  return layout;
}

Vec2 SpriteText::Measure(std::string_view shown) const {
  const TextLayout layout = LayOut(shown);
  return {layout.width, layout.height};
}

}  // namespace platform
