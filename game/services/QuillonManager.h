#pragma once
// The studio library's manager: runs the server check when it starts and shows the studio's popups.
#include "game/core/Singleton.h"

class QuillonManager : public Quillon::Singleton<QuillonManager> {
 public:
  bool m_TestMode = false;

  // Kept in the world's preferences.
  static bool IsRateDone(engine::World& world);
  static void SetIsRateDone(engine::World& world, bool v);

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowRatePopup();
  void ShowUpdatePopup();
  void ShowMessageDialog();
};
