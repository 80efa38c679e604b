/*
 * Names the popup kinds that cards and PopupController::m_Type are matched by.
 */
#pragma once

enum class PopupType {
  SIMPLE = 0,
  LACK_OF_RESOURCE = 1,
  PROGRESS = 2,
  CONFIRM_PURCHASED = 3,
  BONUS = 4,
  REWARD = 5,
  RATE = 6,
  UPDATE = 7,
  CONNECTION_REQUIRED = 8,
};

const char* PopupTypeName(PopupType t);
