/*
 * Shows a hero kind as a flat figure of three images or, when a render system is attached and the
 * kind has a model, as that model rendered into a texture. Show sets the colours and builds the
 * studio, which holds the model and a camera of its own; LateUpdate advances the angle and calls
 * Draw only when something changed. Whether studio_ still refers to an object decides which of the
 * two figures is visible. DropStudio runs before a rebuild, after a failed build and on
 * destruction.
 */
#include "game/rewards/HeroPortrait.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTexture.h"
#include "game/board/ChessCreater.h"

namespace {
// Each studio stands alone, far outside every other camera's reach.
int nextStudio = 0;
// In degrees; BuildStudio derives the camera distance from it, so the framing follows a change
// here.
constexpr float kStudioFov = 28;
}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// RenderTarget, and unique_ptr needs the full type to delete it.
HeroPortrait::HeroPortrait() = default;
HeroPortrait::~HeroPortrait() = default;

// A portrait given its kind in the scene shows it from the start.
void HeroPortrait::Start() {
  // Show clears hidden_, so a portrait hidden before Start is left as it is.
  if (!charName.empty() && !hidden_) Show(charName);
}

void HeroPortrait::Show(const std::string& name) {
  // A missing model counts as a change, so showing the same name again retries a build that left
  // none.
  const bool changed = name != charName || !model_;
  charName = name;
  hidden_ = false;
  gameObject().SetActive(true);
  const CharacterSO* so = ChessCreater::Instance(world()) ? ChessCreater::Instance(world())->NameToSO(name) : nullptr;
  // These defaults serve an unknown kind and fill in for a palette with fewer than two colours.
  engine::Color main = engine::Color::Hex(0x2E86FF), second = engine::Color::Hex(0xFFD34D);
  if (so && !so->palette.empty()) main = so->palette[0];
  if (so && so->palette.size() > 1) second = so->palette[1];
  const bool ranged = so && so->combatType == CombatType::Range;
  if (body) body->color = main;
  if (head) head->color = engine::Color::Hex(0xF2C7A0);
  if (weapon) {
    weapon->SetShape(ranged ? engine::ui::SpriteShape::Arrow : engine::ui::SpriteShape::Sword);
    weapon->color = second;
  }
  if (levelTxt) levelTxt->SetText(so ? "Lv " + std::to_string(so->level) : "");
  // White leaves the texture's own colours and undoes the black tint of SetHidden.
  if (render) render->color = engine::Color::White();
  if (changed && so && so->modelTemplate.Valid() && engine::RenderSystem::Attached() && render) {
    DropStudio();
    BuildStudio();
  }
  dirty_ = true;
  // BuildStudio drops the studio when its render target cannot be created, so the result is read
  // back here and the flat figure returns in that case.
  const bool real = studio_.Get() != nullptr;
  for (engine::ui::Image* i : {body, head, weapon})
    if (i) i->gameObject().SetActive(!real);
  if (render) render->gameObject().SetActive(real);
  // Under the figure once the model stands there.
  if (levelTxt && real)
    if (auto* rt = levelTxt->GetComponent<engine::ui::RectTransform>()) rt->anchorMin = rt->anchorMax = {0.5f, 0.06f};
}

void HeroPortrait::Hide() { gameObject().SetActive(false); }

void HeroPortrait::SetHidden(bool hidden) {
  hidden_ = hidden;
  // Unhiding only clears the flag; colours and level text come back with the next Show.
  if (!hidden) return;
  for (engine::ui::Image* i : {body, head, weapon})
    if (i) i->color = engine::Color(0, 0, 0, 1);
  // The rendered figure keeps its outline in black.
  if (render) render->color = engine::Color(0, 0, 0, 1);
  if (levelTxt) levelTxt->SetText("?");
}

// Show calls this after DropStudio and only with render set, which is why render is used unchecked
// below.
void HeroPortrait::BuildStudio() {
  const CharacterSO* so = ChessCreater::Instance(world()) ? ChessCreater::Instance(world())->NameToSO(charName) : nullptr;
  if (!so) return;
  engine::World& world = gameObject().world();
  const int id = nextStudio++;
  engine::GameObject* studio = world.CreateObject("PortraitStudio");
  studio_ = studio;
  // Studios stand on a grid 40 units apart, 50 to a row, so their models do not overlap: id 52
  // gets x = 4000 + 40 x 2 = 4080 and z = 4000 + 40 x 1 = 4040.
  studio->transform().SetPosition({4000.0f + 40.0f * static_cast<float>(id % 50), 4000.0f,
                                    4000.0f + 40.0f * static_cast<float>(id / 50)});
  model_ = world.Instantiate(so->modelTemplate, studio->transform().Position(), engine::Quat{}, &studio->transform());
  // The card names the level itself; the board's camera-facing badge stays off the portrait.
  for (engine::Billboard* b : model_->GetComponentsInChildren<engine::Billboard>(true)) b->SetEnabled(false);
  // Frame the model from its drawn bounds.
  bool any = false;
  engine::Vec3 lo, hi;
  for (engine::MeshRenderer* r : model_->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Bounds b = r->WorldBounds();
    if (!any) {
      lo = b.Min(), hi = b.Max(), any = true;
    } else {
      lo = {std::min(lo.x, b.Min().x), std::min(lo.y, b.Min().y), std::min(lo.z, b.Min().z)};
      hi = {std::max(hi.x, b.Max().x), std::max(hi.y, b.Max().y), std::max(hi.z, b.Max().z)};
    }
  }
  const engine::Vec3 origin = studio->transform().Position();
  // A model without mesh renderers is framed as 2.5 units around a point 1 above the studio's
  // origin.
  const engine::Vec3 center = any ? (lo + hi) * 0.5f : origin + engine::Vec3{0, 1, 0};
  const float size = any ? std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z}) : 2.5f;
  // The first term is the distance at which the largest extent just fills the view; the added half
  // size allows for the model's depth towards the camera. For size 2 that is 1 / tan(14°) + 1,
  // about 5.01.
  const float distance = size * 0.5f / std::tan(kStudioFov * 0.5f * 3.14159265f / 180.0f) + size * 0.5f;
  engine::GameObject* cam = world.CreateObject("PortraitCamera", &studio->transform());
  const engine::Vec3 eye = center + engine::Vec3{0, size * 0.18f, -distance};
  cam->transform().SetPosition(eye);
  cam->transform().SetRotation(engine::Quat::LookRotation((center - eye).Normalized()));
  camera_ = cam->AddComponent<engine::Camera>();
  camera_->fieldOfView = kStudioFov;
  camera_->nearClipPlane = 0.1f;
  camera_->farClipPlane = distance * 3;
  camera_->clearFlags = engine::CameraClearFlags::Nothing;
  // Drawn only through RenderInto, never as a frame camera (nor as Camera::Main).
  camera_->SetEnabled(false);
  target_ = std::make_unique<engine::RenderTarget>();
  if (!target_->Create(pixels, pixels, 4)) {
    DropStudio();
    return;
  }
  texture_ = std::make_shared<engine::ui::UiTexture>();
  engine::ui::Sprite sprite;
  sprite.texture = texture_;
  render->SetSprite(sprite);
  angle_ = 180;  // facing the camera, as the board's heroes face the monsters
}

// model_ and camera_ are plain pointers into the studio, so they are cleared with it and Draw then
// returns early. texture_ is kept, since the card's sprite still uses it.
void HeroPortrait::DropStudio() {
  if (engine::GameObject* s = studio_.Get(); s && !s->IsDestroying()) gameObject().world().Destroy(s);
  studio_ = {};
  model_ = nullptr;
  camera_ = nullptr;
  target_.reset();
}

void HeroPortrait::Draw() {
  engine::GameObject* studio = studio_.Get();
  if (!studio || !camera_ || !target_ || !model_) return;
  // A still portrait's studio sleeps between drawings, so its model costs nothing per frame.
  studio->SetActive(true);
  model_->transform().SetLocalRotation(engine::Quat::Euler(0, angle_, 0));
  const bool drawn = engine::RenderSystem::RenderInto(*camera_, *target_, &pixels_);
  if (turnSpeed == 0) studio->SetActive(false);
  if (!drawn) return;
  texture_->SetPixels(target_->Width(), target_->Height(), pixels_);
  rendered_ = true;
}

void HeroPortrait::LateUpdate() {
  if (!studio_.Get()) return;
  if (turnSpeed != 0) {
    // Unscaled time keeps the figure turning at the same rate when game time slows or stops; fmod
    // keeps the angle within a turn, so 350 + 20 becomes 10.
    angle_ = std::fmod(angle_ + turnSpeed * engine::Time::Of(*this).UnscaledDeltaTime(), 360.0f);
    dirty_ = true;
  }
  if (!dirty_) return;
  dirty_ = false;
  Draw();
}

void HeroPortrait::OnDestroy() { DropStudio(); }
