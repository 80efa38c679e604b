/*
 * Collects compile-time constants that the game shares, so that a sound, unit or message is
 * spelled in one place. There is no state and no call order. The sound keys are listed a second
 * time in SOUND_KEYS, which lets code walk through them all, and the two lists have to be kept in
 * step by hand.
 */
#pragma once
// Shared constants: sound keys, starting unit names, message texts, the run's speed and goal.
#include "engine/core/Math.h"

struct GameConfigs {
  // BoardEntry identifies a unit by its name as text, so a changed spelling here would no longer
  // equal a name saved under the old one.
  static constexpr const char* HERO_MLV1_NAME = "Hero_M_Lv1";
  static constexpr const char* HERO_MLV2_NAME = "Hero_M_Lv2";
  static constexpr const char* HERO_RLV1_NAME = "Hero_R_Lv1";
  static constexpr const char* HERO_RLV2_NAME = "Hero_R_Lv2";

  // Sound keys start here and run to KACHING_KEY. The text is what counts for the lookup in
  // sounds.json, not the constant's name. These are plain character pointers, so compare them as
  // strings or string views; == between two of them compares addresses.
  static constexpr const char* CLICK_KEY = "Click";
  static constexpr const char* ELECTRIC_KEY = "Electric";
  static constexpr const char* PUNCH_KEY = "Punch";
  // Spelled with an underscore, unlike Throw2 and Throw3 below, so a variant's key can't be built
  // by just appending a number.
  static constexpr const char* PUNCH2_KEY = "Punch_2";
  static constexpr const char* MONSTERDEATH_KEY = "MonsterDeath";
  static constexpr const char* COLLECTMONEY = "CollectMoney";
  static constexpr const char* THROW_KEY = "Throw";
  static constexpr const char* FIGHT_KEY = "Fight";
  static constexpr const char* MAGIC_CIRCLE_KEY = "MagicCircle";
  static constexpr const char* FEMALE_FALLING_KEY = "FemaleFalling";
  static constexpr const char* MALE_FALLING_KEY = "MaleFalling";
  static constexpr const char* LASER_KEY = "Laser";
  static constexpr const char* HERO_DEATH_KEY = "HeroDeath";
  static constexpr const char* VICTORY_KEY = "Victory";
  static constexpr const char* LOSE_KEY = "Lose";
  static constexpr const char* HURT_KEY = "Hurt";
  static constexpr const char* MONSTER_HURT_KEY = "MonsterHurt";
  static constexpr const char* PUSH_KEY = "Push";
  static constexpr const char* PUT_KEY = "Put";
  static constexpr const char* MERGE_KEY = "Merge";
  // The text differs from the constant's name here, as it does for PREVIEW_KEY, FIREWORK_KEY and
  // BLINK_KEY. Copy the value, not the name, when adding an entry to the sound table.
  static constexpr const char* BUY_NEW_KEY = "BuyNewHero";
  static constexpr const char* BUY_BTN_KEY = "BuyBtn";
  static constexpr const char* VECTOR_RUN_KEY = "VectorRun";
  static constexpr const char* PREVIEW_KEY = "PreviewNewHero";
  static constexpr const char* FIREWORK_KEY = "ExplosionFirework";
  static constexpr const char* SPIN_KEY = "Spin";
  static constexpr const char* BLINK_KEY = "Bling";
  static constexpr const char* POC_KEY = "Poc";
  static constexpr const char* WARNING_KEY = "Warning";
  static constexpr const char* ZUBOBALL_THROW_KEY = "ZuboballThrow";
  static constexpr const char* COLLECT_ZUBOBALL_KEY = "CollectZuboball";
  static constexpr const char* STEP1_KEY = "Step1";
  static constexpr const char* STEP2_KEY = "Step2";
  static constexpr const char* COLLECT_ZUBO = "CollectZubomon";
  static constexpr const char* ZUBO_MASTER_DIE = "ZuboMasterDie";
  static constexpr const char* DICTIONARY_SHAKE_KEY = "DictionaryBtnShake";
  static constexpr const char* THROW_SUCCESS_KEY = "ThrowSuccess";
  static constexpr const char* ZUBO_MASTER_HURT = "ZuboMasterHurt";
  static constexpr const char* ZUBO_MASTER_DIE2 = "ZuboMasterDie2";
  static constexpr const char* RUNNER_COIN_COLLECT = "RunnerCoinCollect";
  static constexpr const char* PET_DIE_KEY = "PetDie";
  static constexpr const char* THROW2_KEY = "Throw2";
  static constexpr const char* THROW3_KEY = "Throw3";
  static constexpr const char* CROWN_KEY = "Crown";
  static constexpr const char* NOT_CROWN_KEY = "NotCrown";
  // A sound key despite its name: it stands in SOUND_KEYS and needs an entry like the others.
  static constexpr const char* SHOW_LOSE_POPUP = "ShowLosePopup";
  static constexpr const char* OPEN_CHEST_KEY = "OpenChest";
  static constexpr const char* KACHING_KEY = "KaChing";
  // Every sound key above; each must have an entry in sounds.json.
  static constexpr const char* SOUND_KEYS[] = {
      CLICK_KEY, ELECTRIC_KEY, PUNCH_KEY, PUNCH2_KEY, MONSTERDEATH_KEY, COLLECTMONEY, THROW_KEY, FIGHT_KEY,
      MAGIC_CIRCLE_KEY, FEMALE_FALLING_KEY, MALE_FALLING_KEY, LASER_KEY, HERO_DEATH_KEY, VICTORY_KEY, LOSE_KEY,
      HURT_KEY, MONSTER_HURT_KEY, PUSH_KEY, PUT_KEY, MERGE_KEY, BUY_NEW_KEY, BUY_BTN_KEY, VECTOR_RUN_KEY, PREVIEW_KEY,
      FIREWORK_KEY, SPIN_KEY, BLINK_KEY, POC_KEY, WARNING_KEY, ZUBOBALL_THROW_KEY, COLLECT_ZUBOBALL_KEY, STEP1_KEY,
      STEP2_KEY, COLLECT_ZUBO, ZUBO_MASTER_DIE, DICTIONARY_SHAKE_KEY, THROW_SUCCESS_KEY, ZUBO_MASTER_HURT,
      ZUBO_MASTER_DIE2, RUNNER_COIN_COLLECT, PET_DIE_KEY, THROW2_KEY, THROW3_KEY, CROWN_KEY, NOT_CROWN_KEY,
      SHOW_LOSE_POPUP, OPEN_CHEST_KEY, KACHING_KEY,
  };

  // Message texts from here on. They are not sound keys and stay out of SOUND_KEYS, even where the
  // name begins like one, as WARNING_SELECT_REWARD does beside WARNING_KEY.
  static constexpr const char* ADS_NOT_READY = "Reward Ads Not Ready";
  static constexpr const char* DEBUG_NO_CHAR = "You must have one char to started";
  static constexpr const char* WARNING_SELECT_REWARD = "You must choose a reward";
  static constexpr const char* NOT_ENOUGH_SPACE = "Not enough space";
  static constexpr const char* DONT_CHEST_CAN_OPEN = "Not have chest";
  static constexpr const char* GIVE_CLAIM_REWARDWEEK = "The reward has been given";

  static constexpr float MasterSpeed = 24.0f;
  // The goal lies on the negative z side of the origin, centred on x, so a run towards it from the
  // origin goes down in z.
  static constexpr engine::Vec3 finalPoint{0.0f, 1.7191859f, -18.0f};
};
