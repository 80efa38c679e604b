/*
 * Pairs a monster kind with the board cell it belongs to.
 */
#pragma once
#include "game/board/MonsterName.h"

struct MonsterData {
  MonsterName monsterName = MonsterName::Monster_M_Lv1;
  int xBoard = 0;
  int yBoard = 0;
};
