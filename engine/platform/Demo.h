#pragma once
// The engine's show-case scene (`merge-rescue --demo`): a lit board with chibi units, a road, particles,
// a bolt, health bars and floating texts under a virtual camera; with the interface present, a button
// that plays a synthesized sound, a joystick that moves the blue box and a panel that fades in and out.
#include "engine/platform/Application.h"

namespace engine {

class World;

struct DemoHandles {
  class GameObject* player = nullptr;  // the box the joystick moves
  class Component* joystick = nullptr;  // ui::Joystick when the interface is built
  class Component* button = nullptr;    // ui::Button
  class Component* panel = nullptr;     // ui::CanvasGroup that fades
  int soundsPlayed = 0;
};

// Builds the scene into the world (the renderer and interface systems come from the Application).
DemoHandles& BuildDemoScene(World& world);
// Makes the world, the application and the sound output, builds the scene and runs it. Without a
// window a short scripted drag and tap show the joystick and the button at work.
int RunDemo(const AppOptions& options);

}  // namespace engine
