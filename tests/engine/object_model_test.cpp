// Handles, look-ups, searches, destruction and scene loads of the object model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

// Has no engine base class, so a Ref or a look-up by this type has to reach the component through
// its dynamic type.
class IGameHandler {
 public:
  virtual ~IGameHandler() = default;
  virtual void StartGame() = 0;
};

// The interface is the second base, so a pointer to it may hold another address than the Game
// pointer. Code that keeps an untyped address instead of converting would break the handler checks
// below.
class Game : public engine::Behaviour, public IGameHandler {
  ENGINE_COMPONENT(Game, engine::Behaviour)

 public:
  int started = 0;
  void StartGame() override { ++started; }
};

class Marker : public engine::Behaviour {
  ENGINE_COMPONENT(Marker, engine::Behaviour)

 public:
  int id = 0;
};

class Panel : public engine::Transform {  // stands in for RectTransform
  ENGINE_COMPONENT(Panel, engine::Transform)
};

// The log is declared before the world, so it is built first and destroyed last, and covers
// messages from the world's own set-up and teardown.
class ObjectModel : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::World world;
};

TEST_F(ObjectModel, RefsReadEmptyOnceTheObjectIsGone) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture and get the object and
    // the world as arguments.
    void (*destroy)(engine::GameObject*, engine::World&);
  };
  const Case cases[] = {
      {"Destroy, after the frame", [](engine::GameObject* g, engine::World& w) {
         engine::Object::Destroy(g);
         w.Step(0.016);
       }},
      {"DestroyImmediate", [](engine::GameObject* g, engine::World&) { engine::Object::DestroyImmediate(g); }},
      {"parent destroyed", [](engine::GameObject* g, engine::World&) {
         auto* parent = engine::GameObject::Create("Parent");
         g->transform().SetParent(&parent->transform());
         engine::Object::DestroyImmediate(parent);
       }},
      {"delayed destroy, once due", [](engine::GameObject* g, engine::World& w) {
         // Four steps of 0.1 reach 0.4, short of the 0.5 delay, and the fifth makes the
         // destruction due.
         engine::Object::Destroy(g, 0.5f);
         w.StepFrames(4, 0.1);
         EXPECT_TRUE(g->GetComponent<Game>() != nullptr) << "still there before the delay";
         w.Step(0.1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* go = engine::GameObject::Create("Piece");
    Game* game = go->AddComponent<Game>();
    // The refs are taken while the object is alive. After c.destroy the raw pointers go and game
    // must not be followed, so the checks below use the refs alone.
    engine::Ref<engine::GameObject> goRef = go;
    engine::Ref<Game> gameRef = game;
    engine::Ref<IGameHandler> handler = game;
    engine::Ref<engine::Transform> transformRef = &go->transform();
    ASSERT_TRUE(goRef && gameRef && handler && transformRef);
    EXPECT_EQ(handler.Get(), static_cast<IGameHandler*>(game));
    c.destroy(go, world);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(gameRef);
    EXPECT_FALSE(handler);
    EXPECT_FALSE(transformRef);
    EXPECT_TRUE(gameRef == nullptr);
    EXPECT_EQ(gameRef.Get(), nullptr);
    // Following an empty ref throws instead of calling into an object that is gone.
    EXPECT_THROW(gameRef->StartGame(), engine::MissingReferenceError);
  }
  world.Step(0.016);
  EXPECT_EQ(world.ObjectCount(), 0);
}

TEST_F(ObjectModel, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrameButHidesItFromSearches) {
  auto* go = engine::GameObject::Create("Piece");
  go->AddComponent<Marker>();
  engine::Ref<engine::GameObject> ref = go;
  // No Step follows in this test, so the checks see the state between the request and the end of
  // the frame: refs still work while searches already skip the object.
  engine::Object::Destroy(go);
  EXPECT_TRUE(ref) << "still readable until the end of the frame";
  EXPECT_TRUE(engine::Object::FindObjectsOfType<Marker>().empty());
  EXPECT_EQ(engine::GameObject::Find("Piece"), nullptr);
}

TEST_F(ObjectModel, RefsAreValuesThatCompareAndSurviveSlotReuse) {
  auto* a = engine::GameObject::Create("A");
  engine::Ref<engine::GameObject> first = a;
  engine::Ref<engine::GameObject> copy = first;
  // The id is copied now because a cannot be read once it is destroyed.
  const int firstId = a->GetInstanceID();
  EXPECT_TRUE(first == copy);
  EXPECT_TRUE(engine::Ref<engine::GameObject>() == nullptr);
  engine::Object::DestroyImmediate(a);
  world.Step(0.016);
  auto* b = engine::GameObject::Create("B");  // reuses the slot
  engine::Ref<engine::GameObject> second = b;
  EXPECT_FALSE(first);
  // A ref to the old object must not come to life when a new one takes its slot, so the slot alone
  // cannot identify an object.
  EXPECT_FALSE(first == second);
  EXPECT_NE(firstId, b->GetInstanceID());
  EXPECT_EQ(second.Get(), b);
}

TEST_F(ObjectModel, RefsIntoAWorldThatIsGoneReadEmpty) {
  engine::Ref<Marker> ref;
  {
    // A second world lives beside the fixture's. The ref goes empty when this one ends, which
    // shows that Create put the object in the newer world.
    engine::World other;
    ref = engine::GameObject::Create("X")->AddComponent<Marker>();
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, LookUpsFollowComponentAndChildOrder) {
  auto* root = engine::GameObject::Create("Root");
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  auto* a1 = engine::GameObject::Create("A1");
  a->transform().SetParent(&root->transform());
  b->transform().SetParent(&root->transform());
  a1->transform().SetParent(&a->transform());
  int next = 1;
  // Ids are handed out against the hierarchy, b first and root last, so creation order and tree
  // order give different lists and cannot be mistaken for each other.
  for (engine::GameObject* g : {b, a1, a, root}) g->AddComponent<Marker>()->id = next++;
  root->AddComponent<Marker>()->id = 5;
  auto ids = [](const std::vector<Marker*>& markers) {
    std::vector<int> out;
    for (Marker* m : markers) out.push_back(m->id);
    return out;
  };
  EXPECT_EQ(root->GetComponent<Marker>()->id, 4);
  EXPECT_EQ(ids(root->GetComponents<Marker>()), (std::vector<int>{4, 5}));
  // Depth first, an object before its children: root gives 4 and 5, then A gives 3, A1 below it 2,
  // and B comes last with 1.
  EXPECT_EQ(ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{4, 5, 3, 2, 1}));
  EXPECT_EQ(ids(engine::Object::FindObjectsOfType<Marker>()), (std::vector<int>{1, 2, 3, 4, 5}))
      << "creation order";
  // The search starts at the object itself, so A1 finds its own marker and not the one on A.
  EXPECT_EQ(a1->GetComponentInParent<Marker>()->id, 2);
  EXPECT_EQ(root->GetComponent<engine::Transform>(), &root->transform()) << "the transform comes first";

  // Switching A off also hides A1 below it, so both 3 and 2 drop out unless inactive objects are
  // asked for.
  a->SetActive(false);
  EXPECT_EQ(ids(root->GetComponentsInChildren<Marker>()), (std::vector<int>{4, 5, 1}));
  EXPECT_EQ(ids(root->GetComponentsInChildren<Marker>(true)), (std::vector<int>{4, 5, 3, 2, 1}));
  // The starting object is no exception: A is inactive itself, so its own marker is skipped.
  EXPECT_EQ(a->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Marker>(true)->id, 3);
  EXPECT_EQ(ids(engine::Object::FindObjectsOfType<Marker>()), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(ids(engine::Object::FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ObjectModel, InterfaceLookUpsAndCallsByInterface) {
  auto* part = engine::GameObject::Create("Part");
  part->AddComponent<Marker>();
  part->AddComponent<Game>();
  // The Marker was added first and lacks the interface, so the look-up has to pass over it.
  IGameHandler* handler = part->GetComponent<IGameHandler>();
  ASSERT_NE(handler, nullptr);
  handler->StartGame();
  engine::Ref<IGameHandler> ref = handler;
  ref->StartGame();
  // One call came through the raw interface pointer and one through the ref, and both must have
  // reached the same component.
  EXPECT_EQ(part->GetComponent<Game>()->started, 2);
  EXPECT_EQ(engine::Object::FindObjectOfType<IGameHandler>(), handler);
  EXPECT_EQ(engine::RefCast<Game>(ref).Get(), part->GetComponent<Game>());
}

TEST_F(ObjectModel, FindByNameAndPath) {
  auto* root = engine::GameObject::Create("Root");
  auto* child = engine::GameObject::Create("Child");
  auto* leaf = engine::GameObject::Create("Leaf");
  child->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&child->transform());
  leaf->SetTag("Player");
  struct Case {
    const char* query;
    engine::GameObject* expected;
  };
  // A path without a leading slash may begin at any depth, while one with a slash must begin at a
  // root, so /Child/Leaf fails. Levels cannot be skipped either, which rules out Root/Leaf.
  for (const Case& c : {Case{"Leaf", leaf}, Case{"Child/Leaf", leaf}, Case{"/Root/Child/Leaf", leaf},
                        Case{"/Child/Leaf", nullptr}, Case{"Root/Leaf", nullptr}, Case{"Missing", nullptr},
                        Case{"", nullptr}}) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(engine::GameObject::Find(c.query), c.expected);
  }
  EXPECT_EQ(root->transform().Find("Child/Leaf"), &leaf->transform());
  EXPECT_EQ(engine::GameObject::FindWithTag("Player"), leaf);
  // The leaf's own flag is not touched; it is hidden through its parent.
  child->SetActive(false);
  EXPECT_EQ(engine::GameObject::Find("Leaf"), nullptr);
  EXPECT_EQ(engine::GameObject::FindIncludingInactive("Leaf"), leaf);
  EXPECT_EQ(root->transform().Find("Child/Leaf"), &leaf->transform()) << "Transform::Find sees inactive children";
  EXPECT_EQ(leaf->Path(), "/Root/Child/Leaf");
}

TEST_F(ObjectModel, ASubclassOfTransformReplacesThePlainOne) {
  auto* parent = engine::GameObject::Create("Canvas");
  auto* go = engine::GameObject::Create("Panel");
  auto* child = engine::GameObject::Create("Label");
  go->transform().SetParent(&parent->transform());
  child->transform().SetParent(&go->transform());
  go->transform().SetLocalPosition({1, 2, 3});
  // Taken before the swap to show that handles to the plain transform go empty. Code that holds
  // one must fetch the transform again from the object.
  engine::Ref<engine::Transform> old = &go->transform();
  Panel* panel = go->AddComponent<Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(&go->transform(), panel);
  EXPECT_EQ(go->GetComponentAtIndex(0), panel);
  // The count stays at 1 and the panel sits at index 0, so it took the old transform's place. The
  // parent, the child links in both directions and the local position are carried over.
  EXPECT_EQ(go->componentCount(), 1);
  EXPECT_FALSE(old);
  EXPECT_EQ(panel->parent(), &parent->transform());
  EXPECT_EQ(panel->GetChild(0), &child->transform());
  EXPECT_EQ(child->transform().parent(), panel);
  EXPECT_EQ(panel->localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(go->AddComponent<Panel>(), panel) << "a second one returns the first";
}

TEST_F(ObjectModel, TransformCannotBeDestroyedAlone) {
  auto* go = engine::GameObject::Create("A");
  // The request is refused with a log message, and the object keeps its transform.
  engine::Object::DestroyImmediate(&go->transform());
  EXPECT_TRUE(log.Contains("Transform cannot be destroyed")) << log.Joined();
  EXPECT_TRUE(engine::Ref<engine::Transform>(&go->transform()));
}

TEST_F(ObjectModel, SceneLoadDestroysAllButTheKeptObjects) {
  std::vector<engine::Ref<engine::GameObject>> built;
  // The builder runs once for each load that goes through and appends a ref, so built[0] belongs
  // to the first load and built[1] to the second. It holds built by reference, so it must not run
  // after this test body ends.
  engine::SceneManager::RegisterScene("Games", [&] { built.push_back(engine::GameObject::Create("InGames")); });
  auto* keep = engine::GameObject::Create("Manager");
  auto* keptChild = engine::GameObject::Create("ManagerChild");
  keptChild->transform().SetParent(&keep->transform());
  // Called with a component, yet it keeps the whole object and the child below it.
  engine::Object::DontDestroyOnLoad(keep->AddComponent<Marker>());
  engine::Ref<engine::GameObject> level = engine::GameObject::Create("Level");
  std::vector<std::string> loaded;
  engine::SceneManager::sceneLoaded().AddListener([&](std::string name) { loaded.push_back(name); });

  engine::SceneManager::LoadScene("Games");
  EXPECT_TRUE(level) << "the load waits for the end of the frame";
  EXPECT_EQ(engine::SceneManager::pendingSceneName(), "Games");
  world.Step(0.016);
  EXPECT_FALSE(level);
  EXPECT_TRUE(engine::Ref<engine::GameObject>(keep));
  // The leading slash also proves that the manager is still a root and still has its child.
  EXPECT_EQ(engine::GameObject::Find("/Manager/ManagerChild"), keptChild);
  ASSERT_EQ(built.size(), 1u);
  EXPECT_TRUE(built[0]);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Games");
  EXPECT_EQ(loaded, std::vector<std::string>{"Games"});

  // An unknown name is reported at the call, before the frame ends, and queues no load.
  engine::SceneManager::LoadScene("Nowhere");
  EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
  world.Step(0.016);
  EXPECT_TRUE(built[0]) << "an unknown scene changes nothing";
  // Loading the scene that is already active is a full reload: the old object goes and the builder
  // makes a new one.
  engine::SceneManager::LoadScene("Games");
  world.Step(0.016);
  EXPECT_FALSE(built[0]);
  EXPECT_TRUE(built[1]);
}

TEST_F(ObjectModel, AddComponentByTypeName) {
  auto* go = engine::GameObject::Create("A");
  engine::Component* c = go->AddComponent("Marker");
  EXPECT_NE(dynamic_cast<Marker*>(c), nullptr);
  // An unknown name and a type that cannot be constructed both give null instead of throwing.
  EXPECT_EQ(go->AddComponent("NoSuchType"), nullptr);
  EXPECT_EQ(go->AddComponent("Behaviour"), nullptr) << "not constructible";
  EXPECT_TRUE(log.Contains("no such registered type"));
  ASSERT_NE(engine::TypeRegistry::Find("Game"), nullptr);
  EXPECT_TRUE(engine::TypeRegistry::Find("Game")->IsA(engine::Behaviour::StaticType()));
}

}  // namespace
