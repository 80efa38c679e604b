#include "game/scenes/MainScene.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/feedback/SoundManager.h"
#include "game/scenes/UiKit.h"

using namespace engine;

void BuildMainScene(World& world) {
  GameObject* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = Color::Hex(0x8FD3FF);
  cam->transform().SetPosition({0, 32, -36});
  cam->transform().LookAt(Vec3{0, 0, -2});
  world.CreateObject("Directional Light")->AddComponent<Light>();
  world.CreateObject("SoundManager")->AddComponent<SoundManager>();
  GameObject* canvas = UiKit::MakeCanvas(world, "MainCanvas");
  UiKit::Label(canvas->transform(), "Title", "Merge Rescue", 90, {0.5f, 0.9f}, {1000, 140});
}
