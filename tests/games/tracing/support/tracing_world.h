#pragma once
// A world for the tracing tests: a main camera at (0, 0, -10) with orthographic size 5 on a 1000 x 1000 screen (so
// one world unit is 100 pixels and the origin is the screen's centre), a private data folder for the stored
// preferences, a quiet log capture and package helpers.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/camera.h"
#include "engine/content/package.h"
#include "engine/engine.h"

class TracingWorld {
 public:
  TracingWorld();
  ~TracingWorld();

  // Parses the package text (fails the test on an error) and builds it; returns the root.
  engine::GameObject* Build(std::string_view packageJson);
  std::shared_ptr<const engine::content::LoadedPackage> Parse(std::string_view packageJson);
  // Loads a level package of content/ (a path below it), builds it without its part sequencer and returns the
  // root's child "Part" (still inactive), or nullptr (the test fails) when it cannot.
  engine::GameObject* BuildLevelPart(const std::string& contentPath);
  // Steps n frames of 1/60 s.
  void Frames(int n = 1);
  // World point -> screen pixels through the main camera.
  engine::Vector2 Screen(engine::Vector3 world) const;

  // Pointer helpers: the driver's touch on finger 0, then one frame.
  void Down(engine::Vector3 world);
  void Move(engine::Vector3 world);
  void Up();

  engine::LogCapture log;
  std::unique_ptr<engine::World> world;
  engine::Camera* camera = nullptr;

 private:
  std::filesystem::path folder_;
  std::vector<std::shared_ptr<const engine::content::LoadedPackage>> packages_;
};
