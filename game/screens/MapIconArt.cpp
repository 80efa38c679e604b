/*
 * Looks the icon name up in a fixed table and applies that row's colour and caption to whichever
 * widgets are given.
 */
#include "game/screens/MapIconArt.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MapIconArt::Show(engine::ui::Image* badge, engine::ui::Text* caption, const std::string& icon) {
  struct Look {
    const char* icon;
    const char* name;
    unsigned colour;
  };
  static constexpr Look kLooks[] = {{"MapIcon_Meadow", "MEADOW", 0x5BC453},
                                    {"MapIcon_Desert", "DESERT", 0xE8B04A},
                                    {"MapIcon_Glacier", "GLACIER", 0x7FD3F0},
                                    {"MapIcon_Volcano", "VOLCANO", 0xE8553A},
                                    {"MapIcon_Candy", "CANDY", 0xF07AC8}};
  // Kept when no row equals the whole name, so an empty name or "MapIcon_Desert2" shows ARENA.
  Look look{"", "ARENA", 0x9A8CF0};
  for (const Look& l : kLooks)
    if (icon == l.icon) look = l;
  if (badge) badge->color = engine::Color::Hex(look.colour);
  if (caption) caption->SetText(look.name);
}
