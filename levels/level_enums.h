#pragma once
// The enumerations of the course catalogue. Values are fixed: content and the server refer to them by number.

#include "engine/fields.h"

// The courses of the catalogue, as the menus and the name tables order them.
enum class CourseName { Literature = 0, Mathematics = 1, Science = 2 };
ENGINE_ENUM_NAMES(CourseName, {CourseName::Literature, "Literature"}, {CourseName::Mathematics, "Mathematics"},
                  {CourseName::Science, "Science"})

// The course of a LevelResult (None when unset).
enum class Courses { None = 0, Literature = 1, Mathematics = 2, Science = 3 };

// The term of a LevelResult (None when unset).
enum class Termes { None = 0, Term1 = 1, Term2 = 2, Term3 = 3, Term4 = 4 };

// A level's difficulty band; it chooses the error-count limits of LevelAsset::GetStar.
enum class Hardshiplevel { None = 0, A = 1, B = 2, C = 3 };
ENGINE_ENUM_NAMES(Hardshiplevel, {Hardshiplevel::None, "None"}, {Hardshiplevel::A, "A"}, {Hardshiplevel::B, "B"},
                  {Hardshiplevel::C, "C"})

// The band of the server's number: 1 gives A, 2 gives B, 3 gives C, every other number gives None.
constexpr Hardshiplevel HardshiplevelFromNumber(long long number) {
  switch (number) {
    case 1: return Hardshiplevel::A;
    case 2: return Hardshiplevel::B;
    case 3: return Hardshiplevel::C;
    default: return Hardshiplevel::None;
  }
}
