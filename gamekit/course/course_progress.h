#pragma once
// The course progress copy: the signed-in user's first child's server progress copied into a course's catalogue
// tree, matched by the name tables of LevelsData.
//
// For each server term t (in order) the course chooses an item-name table and a level-name table. For each server
// item whose "n" is in the item table at position i, and for each position k of the level table, the first server
// level of that item whose "n" equals entry k is copied into tree[t].itemAssets[i].levelAssets[k]: isPlayed,
// StarCount and hardshiplevel. Everything that does not match, or has no counterpart in the tree (a shorter tree,
// a missing record), is skipped; unmatched catalogue levels keep their values. Never fails, never throws.
//
// Main thread only.

#include "levels/catalogue_tree.h"
#include "levels/user_course.h"
#include "levels/user_data.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The name tables for server term t: items first, levels second. Returning nullptr for either skips the term.
struct CourseNameTables {
  const std::vector<std::string>* itemNames = nullptr;
  const std::vector<std::string>* levelNames = nullptr;
};
using CourseTablesForTerm = std::function<CourseNameTables(int term)>;

// Copies `source` into `tree`.
void CopyCourseProgress(const Data::User::Course& source, const std::vector<std::shared_ptr<TermAsset>>& tree,
                        const CourseTablesForTerm& tablesForTerm);

// The course entry `courseIndex` of the first child of `user`, or nullptr without a user, children or that entry.
const Data::User::Course* FirstChildCourse(const Data::User::UserData& user, int courseIndex);
