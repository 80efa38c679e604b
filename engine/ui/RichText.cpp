/*
 * Splits marked-up text into runs that each have one style. The parser gathers characters in a
 * buffer, keeps open colours and links on stacks and bold as a depth, and turns the buffer into a
 * run just before a tag changes the style. StripRichText joins the runs of the same parser, so
 * both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>

namespace engine::ui {

std::optional<Color> ParseColor(std::string_view s) {
  // The length test stops a single quote character from matching itself as a pair.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  if (!s.empty() && s[0] == '#') {
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char ch : s) {
      int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
              : (std::tolower(static_cast<unsigned char>(ch)) >= 'a' && std::tolower(static_cast<unsigned char>(ch)) <= 'f')
                  ? std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10 : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<uint32_t>(d);
    }
    if (s.size() == 6) return Color::Hex(v);
    // With eight digits the low byte is the alpha: #FF000080 is red at 128/255, about 0.5.
    return Color::Hex(v >> 8, static_cast<float>(v & 255) / 255.0f);
  }
  struct Named { const char* n; uint32_t v; };
  static const Named names[] = {{"red", 0xFF0000}, {"green", 0x008000}, {"blue", 0x0000FF}, {"white", 0xFFFFFF},
                                {"black", 0x000000}, {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
                                {"gray", 0x808080}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF}, {"lime", 0x00FF00},
                                {"purple", 0x800080}, {"brown", 0xA52A2A}};
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (auto& n : names)
    if (lower == n.n) return Color::Hex(n.v);
  return std::nullopt;
}

namespace {
std::string Unquote(std::string_view s) {
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return std::string(s);
}
}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text) {
  std::vector<RichRun> runs;
  std::vector<Color> colors;
  std::vector<std::string> links;
  int bold = 0;
  std::string cur;
  auto flush = [&] {
    if (cur.empty()) return;
    RichRun r;
    r.text = std::move(cur);
    // A moved-from string has no guaranteed content, so it is emptied before it gathers the next
    // run.
    cur.clear();
    if (!colors.empty()) r.color = colors.back();
    r.bold = bold > 0;
    if (!links.empty()) r.link = links.back();
    // Equal neighbours are merged, so tags that enclose nothing leave no seam: "a<b></b>b" gives
    // the single run "ab".
    if (!runs.empty() && runs.back().color == r.color && runs.back().bold == r.bold && runs.back().link == r.link)
      runs.back().text += r.text;
    else
      runs.push_back(std::move(r));
  };
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        // In each branch flush comes before the style change, because it stamps the buffered text
        // with the style still in force. A closing tag with nothing open counts as unknown and
        // stays in the text.
        if (tag == "b") { flush(); ++bold; }
        else if (tag == "/b") { if (bold > 0) { flush(); --bold; } else known = false; }
        else if (tag.rfind("color=", 0) == 0) {
          if (auto c = ParseColor(tag.substr(6))) { flush(); colors.push_back(*c); } else known = false;
        } else if (tag == "/color") { if (!colors.empty()) { flush(); colors.pop_back(); } else known = false; }
        else if (tag.rfind("link=", 0) == 0) { flush(); links.push_back(Unquote(tag.substr(5))); }
        else if (tag == "link") { flush(); links.push_back(""); }
        else if (tag == "/link") { if (!links.empty()) { flush(); links.pop_back(); } else known = false; }
        else known = false;
        // After an unknown tag only the '<' is copied and scanning resumes right behind it, so in
        // "<<b>x" the second '<' still opens a bold tag.
        if (known) { i = close + 1; continue; }
      }
    }
    cur += text[i++];
  }
  // Text after the last tag takes the style still open, so an unclosed tag reaches to the end.
  flush();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (auto& r : ParseRichText(text)) out += r.text;
  return out;
}

}  // namespace engine::ui
