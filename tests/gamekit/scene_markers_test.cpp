// The behaviour-less scene pieces that still carry a contract: the build-store marker hands its store to a
// waiting GetVersion, and CustomTimer writes its one log line.
#include "gamekit/scene/build_version_controller.h"
#include "gamekit/scene/build_version_middleware.h"
#include "gamekit/scene/custom_timer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// BuildVersionMiddleware keeps its host, flag and store id in static members, which outlive a
// test. The reset on both sides stops one test's marker or host from answering the next; TearDown
// runs before the fixture's members are destroyed, so the world still exists then.
class BuildStore : public ::testing::Test {
 protected:
  void SetUp() override { BuildVersionMiddleware::Reset(); }
  void TearDown() override { BuildVersionMiddleware::Reset(); }

  engine::LogCapture log;
  engine::World world;
};

// A host behaviour for the wait.
class Host : public engine::Behaviour {
  ENGINE_COMPONENT(Host, engine::Behaviour)
};

TEST_F(BuildStore, GetVersionWaitsForTheMarkerThenReportsItsStoreOnce) {
  BuildVersionMiddleware::mono = engine::GameObject::Create("Host")->AddComponent<Host>();
  std::vector<int> reported;
  BuildVersionMiddleware::GetVersion([&reported](int store) { reported.push_back(store); });
  world.StepFrames(3, 0.1);
  EXPECT_TRUE(reported.empty()) << "no marker yet";

  engine::GameObject* marker = engine::GameObject::Create("Store marker");
  // Inactive while the component is added and storeId is set: Awake runs at SetActive(true) and so
  // reads 6, not the field's initial value.
  marker->SetActive(false);
  marker->AddComponent<BuildVersionController>()->storeId = 6;
  marker->SetActive(true);  // Awake with the designer value
  EXPECT_TRUE(BuildVersionMiddleware::isRecive);
  EXPECT_EQ(BuildVersionMiddleware::storeId, 6);

  world.StepFrames(3, 0.1);
  EXPECT_EQ(reported, std::vector<int>{6});

  // The factor 10 tells this callback from the first: 6 becomes 60. No frame is stepped before the
  // check, so the call has to be made inside GetVersion.
  BuildVersionMiddleware::GetVersion([&reported](int store) { reported.push_back(store * 10); });
  EXPECT_EQ(reported, (std::vector<int>{6, 60})) << "already known: reported at once";
}

TEST_F(BuildStore, GetVersionWithoutAHostNeverCallsBack) {
  bool called = false;
  // With the store marked as received, the missing host is the one thing left that can keep the
  // callback silent.
  BuildVersionMiddleware::isRecive = true;
  BuildVersionMiddleware::GetVersion([&called](int) { called = true; });
  world.StepFrames(2, 0.1);
  EXPECT_FALSE(called);

  engine::GameObject* host = engine::GameObject::Create("Host");
  BuildVersionMiddleware::mono = host->AddComponent<Host>();
  engine::Object::DestroyImmediate(host);
  BuildVersionMiddleware::GetVersion([&called](int) { called = true; });
  world.StepFrames(2, 0.1);
  EXPECT_FALSE(called);
}

TEST(CustomTimerLog, WritesOneLineWithTotalPerRunAndCount) {
  engine::LogCapture log;
  struct Case {
    int requested;
    const char* runs;
  };
  // Counts below 1 are reported as 1, so 0 and -4 both expect "1tests".
  for (const Case& c : {Case{250, "250"}, Case{1, "1"}, Case{0, "1"}, Case{-4, "1"}}) {
    SCOPED_TRACE(c.requested);
    log.Clear();
    {
      CustomTimer timer("sort", c.requested);
      timer.Dispose();
      timer.Dispose();
    }  // the destructor does not write again
    ASSERT_EQ(log.Entries().size(), 1u) << log.Joined();
    // regex_match must cover the whole message, so the odd spacing around the comma and before
    // "tests" is part of the contract.
    const std::regex line(std::string("sort finished: [0-9]+\\.[0-9]{2}ms total ,[0-9]+\\.[0-9]{6} ms per test for ") +
                          c.runs + "tests");
    EXPECT_TRUE(std::regex_match(log.Entries()[0].message, line)) << log.Entries()[0].message;
  }
  // No Dispose here: the end of the scope has to write the line.
  log.Clear();
  { CustomTimer timer("scoped", 3); }
  EXPECT_EQ(log.Count("scoped finished: "), 1);
}

}  // namespace
