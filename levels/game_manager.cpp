/*
 * Sets up the app-wide records once in Awake and afterwards only refreshes appTime each frame.
 */
#include "levels/game_manager.h"

#include "engine/screen.h"
#include "engine/time.h"

engine::Ref<GameManager> GameManager::instance_;

void GameManager::Describe(engine::TypeBuilder<GameManager>& t) {
  t.Field("storeId", &GameManager::storeId);
  t.Field("serverSelector", &GameManager::serverSelector);
  t.Field("offsetAptime", &GameManager::offsetAptime);
}

GameManager* GameManager::Instance() { return instance_.Get(); }

float GameManager::MeasureScreenRatio(int width, int height) {
  if (height == 0) return 0.0f;
  return static_cast<float>(width) / static_cast<float>(height);
}

void GameManager::Awake() {
  if (!instance_) {
    instance_ = engine::Ref<GameManager>(this);
    DontDestroyOnLoad(&gameObject());
  } else if (instance_.Get() != this) {
    Destroy(&gameObject());
  }
  levelsData = LevelsData();
  appConfig = AppConfig();
  // storeId must hold its designer value by now; a later change does not reach deviceConfig.
  deviceConfig = DeviceConfig(storeId);
  SRRatio = MeasureScreenRatio(engine::Screen::width(), engine::Screen::height());
}

void GameManager::Update() {
  // The cast drops the fraction before the offset is subtracted: 12.9 seconds with offset 5 gives
  // 7.
  appTime = static_cast<int>(engine::Time::realtimeSinceStartup()) - offsetAptime;
}
