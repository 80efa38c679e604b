/*
 * Keeps a copy of each saved profile in memory, in call order.
 */
#pragma once
#include <vector>

#include "game/core/ProfileSaves.h"
#include "game/core/UserData.h"

class RecordingProfileSaves : public ProfileSaves {
 public:
  void Save(const UserData& data) override { saved.push_back(data); }
  std::vector<UserData> saved;
};
