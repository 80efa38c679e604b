/*
 * Shows a due notification as a banner and removes it after SHOW_SECONDS. While enabled, the
 * component listens to the notification service of the PhoneServices on its own object; Show
 * builds the banner from code and Update counts it down. One banner is up at a time.
 */
#include "game/services/NotificationToast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/PhoneServices.h"

using namespace engine;
using namespace engine::ui;

void NotificationToast::OnEnable() {
  // Notifications() dereferences a pointer that PhoneServices::Configure fills, so this component
  // must be enabled after that call. With no PhoneServices on the same object nothing is
  // subscribed.
  if (auto* p = GetComponent<PhoneServices>())
    shown_ = p->Notifications().Shown.Subscribe(
        [this](const engine::services::GameNotification& n) { Show(n.title, n.text); });
}

void NotificationToast::OnDisable() { shown_.Reset(); }

void NotificationToast::Update() {
  if (!banner_) return;
  // Unscaled time keeps the countdown independent of the game's time scale.
  left_ -= Time::Of(*this).UnscaledDeltaTime();
  if (left_ <= 0) {
    world().Destroy(banner_.Get());
    banner_ = {};
  }
}

void NotificationToast::Show(const std::string& title, const std::string& text) {
  // A newer notification replaces the banner and restarts the count: one arriving after 3 seconds
  // stays for its own full 4 seconds.
  if (banner_) world().Destroy(banner_.Get());
  World& world = gameObject().world();
  GameObject* canvas = world.CreateObject("NotificationBanner");
  // Keeps the banner through a scene load that happens while it is up.
  world.DontDestroyOnLoad(canvas);
  canvas->SetLayer(kUiLayer);
  canvas->AddComponent<Canvas>()->sortOrder = 200;
  auto node = [&](Transform& parent, const std::string& name, Vec2 anchor, Vec2 size, Vec2 pos) {
    GameObject* go = world.CreateObject(name, &parent);
    go->SetLayer(kUiLayer);
    auto* rt = go->AddComponent<RectTransform>();
    rt->Place(anchor, size, pos);
    return rt;
  };
  RectTransform* card = node(canvas->transform(), "Card", {0.5f, 1.0f}, {1000, 210}, {0, -30});
  auto* bg = card->gameObject().AddComponent<Image>(SpriteShape::Panel);
  bg->type = ImageType::Sliced;
  bg->color = Color(0.97f, 0.97f, 1.0f, 0.96f);
  // The card's background lets presses through to the game beneath it.
  bg->raycastTarget = false;
  auto* icon = node(card->transform(), "Icon", {0.0f, 0.5f}, {130, 130}, {40, 0})->gameObject().AddComponent<Image>(SpriteShape::Star);
  icon->color = Color::Hex(0xFFC928);
  auto label = [&](const std::string& name, const std::string& s, float size, Vec2 pos, Color c, bool bold) {
    auto* t = node(card->transform(), name, {0.0f, 0.5f}, {780, 80}, pos)->gameObject().AddComponent<Text>(s);
    t->fontSize = size;
    t->color = c;
    t->bold = bold;
    t->alignment = TextAnchor::MiddleLeft;
  };
  // Both labels are 80 high and their positions are 80 apart (40 and -40), so the two lines meet
  // without overlapping.
  label("Title", title, 48, {200, 40}, Color::Hex(0x1B2A4A), true);
  label("Text", text, 38, {200, -40}, Color::Hex(0x44506A), false);
  banner_ = canvas;
  left_ = SHOW_SECONDS;
}
