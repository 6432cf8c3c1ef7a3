#pragma once
// LevelsData: the fixed name tables that tie the catalogue tree to the server's progress keys (course, term and
// item names, and per term the ordered level names), built once by the game manager and never changed.
//
// The asynchronous instantiation helper that games use for content they load themselves lives next to it in
// prefab_maker.h.
//
// Main thread only; a plain value.

#include <string>
#include <vector>

class LevelsData {
 public:
  LevelsData();  // builds the twenty tables below

  using Names = std::vector<std::string>;

  // Course and term names.
  Names CourseName;            // "Literature", "Mathematics", "Science"
  Names termNameLiterature;    // "Letters", "Words"
  Names termNameMathematics;   // "numbers", "sum", "Shape"
  Names termNameScience;       // "Budy", "Senses", "Physics"

  // Item names (the server's item keys), in item order.
  Names itemNamesLiterature;           // 32 letters, "Alef" .. "Ye"
  Names itemNamesMathematics_numbers;  // "1" .. "25"
  Names itemNamesMathematics_Shapes;   // 10 shapes, "Moraba" .. "NimDayere"

  // Level names per term (the server's level keys), in play order within an item.
  Names levelsNameiterature_termLetters;
  Names levelsNameiterature_termWords;
  Names levelsNameMathematics_termNumbers;
  Names levelsNameMathematics_termSum;
  Names levelsNameMathematics_termShape;
  Names levelsNameScience_termBody_Human;
  Names levelsNameScience_termBody_Bone;
  Names levelsNameScience_termBody_Muscle;
  Names levelsNameScience_termBody_Digestive;
  Names levelsNameScience_termBody_Nerves;
  Names levelsNameScience_termBody_BloodSupply;
  Names levelsNameScience_termSenses;
  Names levelsNameScience_termPhysics;
};
