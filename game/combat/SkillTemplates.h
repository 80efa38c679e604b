#pragma once
// The skill projectiles: the meteor (a heavy falling rock with a fire trail) and the electric ball.
#include "engine/core/Template.h"

class SkillTemplates {
 public:
  static engine::Template Meteor();
  static engine::Template ElectricBall();
};
