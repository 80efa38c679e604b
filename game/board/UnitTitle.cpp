/*
 * Builds a readable title from a unit key. Known hero and monster prefixes followed by a number
 * are tried first, then a trailing "LV" number for bosses, and whatever matches neither is just
 * split into words.
 */
#include "game/board/UnitTitle.h"

#include <cctype>

namespace {
bool Digits(std::string_view s) {
  // An empty tail is no number, so a bare "Hero_M_Lv" falls through to the word splitting.
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// "HuggyMarucoBoss" -> "Huggy Maruco Boss"; underscores become spaces.
std::string Words(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '_') {
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    const bool upper = std::isupper(static_cast<unsigned char>(c));
    const bool afterLower = i > 0 && std::islower(static_cast<unsigned char>(s[i - 1]));
    // Only a capital right after a small letter starts a word, so a run of capitals stays whole:
    // "OrcKING" gives "Orc KING".
    if (upper && afterLower && !out.empty() && out.back() != ' ') out += ' ';
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}
}  // namespace

std::string UnitTitle::Of(std::string_view name) {
  // Heroes and monsters: Side_Style_LvN.
  for (auto [prefix, title] : {std::pair<std::string_view, std::string_view>{"Hero_M_Lv", "Warrior"},
                               {"Hero_R_Lv", "Archer"},
                               {"Monster_M_Lv", "Monster"},
                               {"Monster_R_Lv", "Monster Archer"}}) {
    if (name.starts_with(prefix) && Digits(name.substr(prefix.size())))
      return std::string(title) + " Lv " + std::string(name.substr(prefix.size()));
  }
  // Bosses: a second form is written "LV2" after the name.
  if (const size_t lv = name.rfind("LV"); lv != std::string_view::npos && lv > 0 && Digits(name.substr(lv + 2))) {
    static const char* const kRoman[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    const std::string_view n = name.substr(lv + 2);
    // Numerals cover the single digits 1 to 9, which keeps the index inside the table;
    // "RedBossLV12" becomes "Red Boss Lv 12" and a lone 0 gives "Lv 0".
    const std::string tail = n.size() == 1 && n[0] > '0' ? kRoman[n[0] - '0'] : "Lv " + std::string(n);
    return Words(name.substr(0, lv)) + " " + tail;
  }
  return Words(name);
}
