#pragma once
// The modes of a scrolling list: which rows a data source builds and how a row template renders. Numbers are
// fixed (content names them by name or number); 4 is unused.

#include "engine/fields.h"

enum class ScroolMode { Country = 0, Day = 1, Month = 2, Year = 3, Game = 5, Game1 = 6, Course = 7, Test = 8 };
ENGINE_ENUM_NAMES(ScroolMode, {ScroolMode::Country, "Country"}, {ScroolMode::Day, "Day"},
                  {ScroolMode::Month, "Month"}, {ScroolMode::Year, "Year"}, {ScroolMode::Game, "Game"},
                  {ScroolMode::Game1, "Game1"}, {ScroolMode::Course, "Course"}, {ScroolMode::Test, "Test"})
