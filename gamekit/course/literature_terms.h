#pragma once
// LiteratureTerms: the Literature course component of the "Games" scene. It holds the Literature catalogue tree
// (term 0: the 32 letters with 12 levels each; term 1: the words term with 4 levels per item).
//
// OnclickLiteratureCourse (the course button): copies the first child's server progress into the tree
// (SetDataValue; course entry 0; item names itemNamesLiterature; level names levelsNameiterature_termLetters for
// term 0 and levelsNameiterature_termWords for every later term), then hands the tree to the level controller
// (StartScroolUi). Without a game manager, a user, children or the course entry the tree is left unchanged.
//
// Also offered (nothing in the app calls them): SetDefultValue (every level unplayed with 0 stars),
// GetAssetJasonObject (the tree's progress as JSON text into tempdata) and MakeList ("(Clone)" removed from every
// Name entry, each appended to temp as a quoted line with a comma).
//
// Designer fields: uiClassroom, uiTerm, uiLevel (not read), Name, termAssets.

#include "engine/behaviour.h"
#include "engine/content/content_reference.h"
#include "levels/catalogue_tree.h"

#include <string>
#include <memory>
#include <vector>

class LiteratureTerms : public engine::Behaviour {
  ENGINE_COMPONENT(LiteratureTerms, engine::Behaviour)

 public:
  static void Describe(engine::TypeBuilder<LiteratureTerms>& t);

  void OnclickLiteratureCourse();
  void SetDataValue();
  void SetDefultValue();
  void GetAssetJasonObject();
  void MakeList();

  engine::ContentReference uiClassroom, uiTerm, uiLevel;
  std::string tempdata;
  std::vector<std::string> Name;
  std::vector<std::shared_ptr<TermAsset>> termAssets;
  std::string temp;
};
