#pragma once
// Where the player's data goes when it changes. This base writes it to the player's profile file.
class UserData;

class ProfileSaves {
 public:
  virtual ~ProfileSaves() = default;
  virtual void Save(const UserData& data);
};
