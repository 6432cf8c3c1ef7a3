#pragma once
// GameManager: the single persistent app object. It lives in the start scene and survives every scene load.
//
// Creation (Awake, before any other start-scene component starts):
// 1. When Instance() is empty (none yet, or the previous one was destroyed) this manager becomes the instance and
//    its object survives scene loads; otherwise this new copy destroys its own object (end of frame) and Instance()
//    keeps returning the first manager with its records.
// 2. Either way it builds levelsData, a default appConfig (error code -1, maximum age 99), a DeviceConfig for its
//    storeId, and SRRatio = screen width / height as 32-bit floats, measured once (0 when the height is 0).
// Every frame (Update) appTime = whole seconds since the app started - offsetAptime.
//
// appConfig is replaced by the server's configuration and userdata by the start screen's user check; every other
// component reads them through Instance(). Designer fields: storeId, serverSelector (enum names or numbers),
// offsetAptime. Main thread only.

#include "app/app_config.h"
#include "app/device_config.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "levels/levels_data.h"
#include "levels/user_data.h"

ENGINE_ENUM_NAMES(StoreId, {StoreId::NoneStore, "NoneStore"}, {StoreId::AppStore, "AppStore"},
                  {StoreId::GooglePlay, "GooglePlay"}, {StoreId::SibApp, "SibApp"}, {StoreId::SibIrani, "SibIrani"},
                  {StoreId::SibChe, "SibChe"}, {StoreId::CafeBazar, "CafeBazar"},
                  {StoreId::CharKhune, "CharKhune"}, {StoreId::MyKet, "MyKet"}, {StoreId::WebSite, "WebSite"})

// Which server list the REST client uses.
enum class ServerSelector { Develop = 0, Production = 1 };
ENGINE_ENUM_NAMES(ServerSelector, {ServerSelector::Develop, "Develop"}, {ServerSelector::Production, "Production"})

class GameManager : public engine::Behaviour {
  ENGINE_COMPONENT(GameManager, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<GameManager>& t);

  // The live manager, or nullptr before one exists or after it was destroyed.
  static GameManager* Instance();

  // Screen width / height of the integer pixel sizes, as 32-bit floats; 0 when the height is 0.
  static float MeasureScreenRatio(int width, int height);

  float SRRatio = 0;                                       // measured once at creation; never changes in a run
  StoreId storeId = StoreId::NoneStore;                    // designer-set: the store of this build
  ServerSelector serverSelector = ServerSelector::Develop;  // designer-set; the hidden server panel may change it
  int appTime = 0;                                         // nothing reads it
  int offsetAptime = 0;
  AppConfig appConfig;                                     // defaults until the server's configuration arrives
  DeviceConfig deviceConfig;
  LevelsData levelsData;
  Data::User::UserData userdata;                           // "no user" until the user check stores one

 protected:
  void Awake() override;
  void Update() override;

 private:
  static engine::Ref<GameManager> instance_;
};
