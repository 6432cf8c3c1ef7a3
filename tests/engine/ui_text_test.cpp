// UI Text and TextMesh geometry: preferred sizes in layouts, placement in the rect, quads and their colours, hit
// tests through screen and world points.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/rendering/text_mesh.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

constexpr float kTolerance = 1e-3f;

class UiTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* go = GameObject::Create("Canvas");
    go->AddComponent<Canvas>();
    canvas_ = go;
  }

  // A text in the canvas with a point-anchored rect of `size` centred at `centre` (from the canvas's corner).
  Text* MakeText(const char* name, const std::string& value, Vector2 size, Vector2 centre = {400, 300}) {
    GameObject* go = GameObject::Create(name);
    auto* text = go->AddComponent<Text>();
    RectTransform& rt = text->rectTransform();
    rt.SetParent(&canvas_->transform(), false);
    rt.SetAnchors(Vector2::zero, Vector2::zero);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    text->SetText(value);
    text->SetRightToLeft(true);
    // The tests that expect a row height of lineHeight * 32 rely on this size.
    text->SetFontSize(32);
    return text;
  }

  // Goes the opposite way to the text's screen-point lookups, so a test can take a place known in
  // the text's own space and check that the lookup finds it again.
  static Vector2 ScreenPointOf(const Text& text, Vector2 local) {
    const Vector3 world = text.rectTransform().TransformPoint({local.x, local.y, 0.0f});
    return {world.x, world.y};  // an overlay canvas: world units are screen pixels
  }

  LogCapture log_;
  World world_;
  GameObject* canvas_ = nullptr;
};

TEST_F(UiTextTest, PreferredSizesGrowWithTheTextAndTheFontSizeAndWrapAtTheRectWidth) {
  Text* text = MakeText("Label", "سلام", {1000, 100});
  const float width = text->preferredWidth();
  const float height = text->preferredHeight();
  EXPECT_GT(width, 0.0f);
  // The metrics are per em, so one row is the line height times the font size.
  EXPECT_NEAR(height, text->fontAsset()->metrics().lineHeight * 32, kTolerance);
  text->SetText("سلام دوست خوبم");
  EXPECT_GT(text->preferredWidth(), width);
  text->SetFontSize(64);
  // Going from 32 to 64 should double the height; the factor 1.9 leaves a little slack.
  EXPECT_GT(text->preferredHeight(), height * 1.9f);
  text->SetFontSize(32);

  // Half of the width wanted on one row forces at least two rows, so the height must pass one and
  // a half times that of a single row.
  text->rectTransform().SetSizeDelta({text->preferredWidth() / 2, 100});  // Wrap: rows at the rect width
  EXPECT_GT(text->preferredHeight(), height * 1.5f);
  // The rect is still too narrow, but with overflow its width no longer breaks rows, so the height
  // falls back to one row.
  text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  EXPECT_NEAR(text->preferredHeight(), height, kTolerance);

  // An empty text has no row at all, not an empty one, so both sizes are compared with exactly
  // zero.
  text->SetText("");
  EXPECT_EQ(text->preferredWidth(), 0.0f);
  EXPECT_EQ(text->preferredHeight(), 0.0f);
}

TEST_F(UiTextTest, ContentSizeFittersAndLayoutGroupsUseThePreferredSizes) {
  // The rect starts at 10 by 10, so the checks can pass only if the fitter really changes it.
  Text* fitted = MakeText("Fitted", "کتاب", {10, 10});
  auto* fitter = fitted->gameObject().AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(fitted->rectTransform().rect().width, fitted->preferredWidth(), kTolerance);
  EXPECT_NEAR(fitted->rectTransform().rect().height, fitted->preferredHeight(), kTolerance);
  fitted->SetText("کتاب‌های بزرگ");  // a new text marks the layout dirty
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(fitted->rectTransform().rect().width, fitted->preferredWidth(), kTolerance);

  GameObject* row = GameObject::Create("Row");
  auto* group = row->AddComponent<HorizontalLayoutGroup>();
  // Otherwise the group would share out the spare part of the 800 units among its children, and
  // their widths would no longer equal the preferred ones.
  group->SetChildForceExpandWidth(false);
  EnsureRectTransform(*row)->SetParent(&canvas_->transform(), false);
  row->GetComponent<RectTransform>()->SetSizeDelta({800, 100});
  Text* shortWord = MakeText("Short", "گل", {1, 1});
  Text* longWord = MakeText("Long", "گلدان‌ها", {1, 1});
  // MakeText puts the words straight into the canvas, so they are moved into the row here. Their 1
  // by 1 size shows that the widths read later come from the group.
  shortWord->rectTransform().SetParent(&row->transform(), false);
  longWord->rectTransform().SetParent(&row->transform(), false);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(shortWord->rectTransform().rect().width, shortWord->preferredWidth(), kTolerance);
  EXPECT_NEAR(longWord->rectTransform().rect().width, longWord->preferredWidth(), kTolerance);
  EXPECT_GT(longWord->rectTransform().rect().width, shortWord->rectTransform().rect().width);
  // A LayoutElement's value wins over the text's.
  longWord->gameObject().AddComponent<LayoutElement>()->SetPreferredWidth(300);
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(longWord->rectTransform().rect().width, 300, kTolerance);
}

TEST_F(UiTextTest, TheCharacterUnderEachGlyphOnTheScreenMapsBackAndTheNearestWordIsFound) {
  Text* text = MakeText("Hunt", "بابا آب داد", {600, 100});
  text->SetAlignment(TextAnchor::MiddleCenter);
  // Both references are used through the whole loop, so the text must not be changed inside it: a
  // new layout could replace what they refer to.
  const platform::RtlLayout& layout = text->layout();
  const platform::TextBlock& block = text->geometry().block();
  int tested = 0;
  for (const platform::RtlCharacter& c : layout.characters) {
    // Characters without a glyph have a negative index. They must be skipped before the cast to
    // size_t, which would turn the index into a huge one.
    if (c.visualIndex < 0) continue;
    const platform::PlacedGlyph& g = block.glyphs[static_cast<std::size_t>(c.visualIndex)];
    if (!g.hasInk()) {  // a space: its cell's centre hits nothing
      const platform::PlacedRow& row = block.rows[static_cast<std::size_t>(g.row)];
      const Vector2 cell = ScreenPointOf(*text, {(g.left + g.right) / 2, (row.top + row.bottom) / 2});
      EXPECT_EQ(text->CharacterAtScreenPoint(cell, nullptr), -1) << "white space " << c.logicalIndex;
      continue;
    }
    // Aims at the middle of the ink, not of the cell, so the point surely lies on the drawn part
    // of the glyph. The null camera goes with the overlay canvas.
    const Vector2 screen = ScreenPointOf(*text, {(g.inkLeft + g.inkRight) / 2, (g.inkBottom + g.inkTop) / 2});
    EXPECT_EQ(text->CharacterAtScreenPoint(screen, nullptr), c.logicalIndex);
    EXPECT_EQ(text->WordNearestScreenPoint(screen, nullptr), c.word);
    ++tested;
  }
  // The three words have 4, 2 and 3 letters, and the two spaces aren't counted. Without this check
  // the loop could skip every character and still pass.
  EXPECT_EQ(tested, 9);
  const Rect rect = text->rectTransform().rect();
  // The text is centred in a rect 600 wide, so a point one unit inside the edge hits no character.
  // The nearest-word lookup still answers there: word 0 at the right and word 2 at the left, as
  // the text runs right to left.
  EXPECT_EQ(text->CharacterAtLocalPoint({rect.xMax() - 1, rect.center().y}), -1) << "beside the text";
  EXPECT_EQ(text->WordNearestLocalPoint({rect.xMax() - 1, rect.center().y}), 0) << "the first word is at the right";
  EXPECT_EQ(text->WordNearestLocalPoint({rect.xMin() + 1, rect.center().y}), 2);
}

TEST_F(UiTextTest, AlignmentPlacesTheRowsInTheRectAndTruncateHidesRowsThatDoNotFit) {
  Text* text = MakeText("Block", "یک\nدو", {400, 0});
  // The height is only known once the text has its font, so the rect starts with height 0 and is
  // sized on the next line.
  const float line = text->fontAsset()->metrics().lineHeight * 32;
  text->rectTransform().SetSizeDelta({400, line * 1.5f});  // room for one row
  const Rect rect = text->rectTransform().rect();
  text->SetAlignment(TextAnchor::UpperRight);
  const platform::TextBlock& block = text->geometry().block();
  ASSERT_EQ(block.rows.size(), 2u);
  EXPECT_NEAR(block.rows[0].top, rect.yMax(), kTolerance);
  EXPECT_NEAR(block.rows[0].left + block.rows[0].width, rect.xMax(), kTolerance);
  EXPECT_TRUE(block.rows[0].shown);
  EXPECT_FALSE(block.rows[1].shown);
  // Each drawn letter takes four vertices, and the hidden row adds none, although it still has its
  // entry in rows.
  EXPECT_EQ(text->vertices().size(), 4u * 2u);  // the two letters of the first row
  // The line break counts as character 2, so index 3 is the first letter of the second row.
  EXPECT_EQ(text->FirstVertexOf(3), -1) << "a letter of the hidden row";

  text->SetVerticalOverflow(VerticalWrapMode::Overflow);
  text->SetAlignment(TextAnchor::MiddleCenter);
  EXPECT_EQ(text->vertices().size(), 4u * 4u);
  const platform::TextBlock& centred = text->geometry().block();
  // The two rows are taller than the rect, which has room for one and a half. Centring still
  // holds, with the block sticking out equally above and below.
  EXPECT_NEAR(centred.rows[0].top - centred.height / 2, rect.center().y, kTolerance);
  EXPECT_NEAR(centred.rows[1].left + centred.rows[1].width / 2, rect.center().x, kTolerance);
}

TEST_F(UiTextTest, CharacterColoursSetFourVerticesAndLastUntilTheTextChanges) {
  Text* text = MakeText("Colours", "لاله", {400, 100});
  text->SetColor(Color::black);
  const Color red{1, 0, 0, 1};
  text->SetCharacterColor(1, red);  // the alef of the lam-alef ligature: the shared glyph
  // Characters 0 and 1 share one glyph, so both give the same first vertex, and colouring either
  // one colours the whole ligature.
  const int lamAlef = text->FirstVertexOf(0);
  ASSERT_GE(lamAlef, 0);
  EXPECT_EQ(text->FirstVertexOf(1), lamAlef);
  const int heh = text->FirstVertexOf(3);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(text->vertices()[static_cast<std::size_t>(lamAlef + i)].color, red);
    // Character 3 has a glyph of its own and must keep the base colour, which shows that the red
    // doesn't spread past the four vertices.
    EXPECT_EQ(text->vertices()[static_cast<std::size_t>(heh + i)].color, Color::black);
  }
  const std::uint64_t version = text->geometry().vertexVersion();
  text->UpdateVertexData();
  EXPECT_GT(text->geometry().vertexVersion(), version);
  EXPECT_EQ(text->CharacterColor(1), red);

  text->SetColor(Color::white);  // the base colour changes, the character's own stays
  EXPECT_EQ(text->vertices()[static_cast<std::size_t>(heh)].color, Color::white);
  EXPECT_EQ(text->vertices()[static_cast<std::size_t>(lamAlef)].color, red);
  text->rectTransform().SetSizeDelta({500, 100});  // laid out again for the new rect: colours kept
  // The first vertex is asked for again, since a new layout may place the glyph elsewhere in the
  // list.
  EXPECT_EQ(text->vertices()[static_cast<std::size_t>(text->FirstVertexOf(1))].color, red);
  // The new text begins with the same letters, so character 1 is again in the ligature. Finding it
  // white shows that the colour was dropped, not that it moved to another glyph.
  text->SetText("لاله‌ها");
  EXPECT_EQ(text->vertices()[static_cast<std::size_t>(text->FirstVertexOf(1))].color, Color::white);
  text->SetCharacterColor(99, red);  // out of range: nothing
  text->SetCharacterColor(-1, red);
}

TEST(TextMeshGeometry, OneEmIsTheFontSizeTimesTheCharacterSizeOverTenAroundTheAnchor) {
  LogCapture log;
  World world;
  auto* mesh = GameObject::Create("Mesh")->AddComponent<TextMesh>();
  mesh->SetText("abc");
  mesh->SetFontSize(10);
  // Width and line are copied as numbers and so stay as the yardstick while the sizes change
  // below.
  const float width = mesh->geometry().block().width;
  const float line = mesh->geometry().block().height;
  EXPECT_NEAR(line, platform::Font::Find("")->metrics().lineHeight, kTolerance);  // one em is one unit
  mesh->SetCharacterSize(2.0f);
  EXPECT_NEAR(mesh->geometry().block().width, 2 * width, kTolerance);
  mesh->SetFontSize(0);  // the default size
  // The character size is still 2 here, so the expected width carries both factors: 2 for that and
  // kDefaultFontSize / 10 for the font size.
  EXPECT_NEAR(mesh->geometry().block().width, 2 * width * TextMesh::kDefaultFontSize / 10.0f, kTolerance);

  mesh->SetFontSize(10);
  mesh->SetCharacterSize(1.0f);
  mesh->SetAnchor(TextAnchor::MiddleCenter);
  const platform::TextBlock& block = mesh->geometry().block();
  // With the anchor in the middle the object's origin is the centre of the block, so it starts
  // half a width to the left and half a line up.
  EXPECT_NEAR(block.rows[0].left, -width / 2, kTolerance);
  EXPECT_NEAR(block.rows[0].top, line / 2, kTolerance);
  // Three letters with four vertices each.
  EXPECT_EQ(mesh->vertices().size(), 12u);

  mesh->transform().SetPosition({5, 7, 0});
  const platform::PlacedGlyph& b = block.glyphs[1];
  // The block is in the mesh's own space and doesn't change when the object moves. There is no
  // rotation or scale, so adding the position {5, 7} gives the world point.
  const Vector3 onB{5 + (b.inkLeft + b.inkRight) / 2, 7 + (b.inkBottom + b.inkTop) / 2, 0};
  EXPECT_EQ(mesh->CharacterAtWorldPoint(onB), 1);
  EXPECT_EQ(mesh->CharacterAtWorldPoint({50, 7, 0}), -1);
  // Far to the right no character is hit, but the nearest word is still found; the text has only
  // word 0.
  EXPECT_EQ(mesh->WordNearestWorldPoint({50, 7, 0}), 0);

  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->transform().SetPosition({4, 6, -10});
  // The point is projected by the same camera the lookup uses, so the test goes out to the screen
  // and back. The camera stands off the letter's axis, so mixing up x and y or ignoring its
  // position would show.
  const Vector3 screen = camera->WorldToScreenPoint(onB);
  EXPECT_EQ(mesh->CharacterAtScreenPoint({screen.x, screen.y}, *camera), 1);
  EXPECT_EQ(mesh->WordNearestScreenPoint({screen.x, screen.y}, *camera), 0);
  camera->transform().SetPosition({4, 6, 10});  // behind the camera: the ray misses the text's plane
  EXPECT_EQ(mesh->CharacterAtScreenPoint({screen.x, screen.y}, *camera), -1);
}

}  // namespace
