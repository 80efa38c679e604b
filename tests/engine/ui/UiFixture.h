/*
 * Gives each interface test a fresh world with a 1080x1920 screen, the interface system and one
 * canvas to place pieces on. A derived SetUp has to call this one first, since Add hangs pieces on
 * the canvas made here. Time passes only through Frame, Frames and Tap.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

struct UiFixture : ::testing::Test {
  void SetUp() override {
    Screen::Of(world).SetSize(1080, 1920);
    UiSystem::Attach(world);
    canvasGo = world.CreateObject("Canvas");
    canvas = canvasGo->AddComponent<Canvas>();
  }
  void Frame() { world.Step(1.0f / 60); }
  void Frames(int n) { for (int i = 0; i < n; ++i) Frame(); }
  // A child with a rect: anchored at a point, with a size and offset.
  RectTransform* Add(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
    GameObject* go = world.CreateObject(name, parent ? parent : &canvasGo->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->Place(anchor, size, pos);
    return rt;
  }
  void Tap(Vec2 p) {
    // The tap is only queued here; the frames that follow let the interface handle it.
    Input::Of(world).InjectTap(p);
    Frames(3);
  }

  World world;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace uitest
