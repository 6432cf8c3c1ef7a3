#pragma once
// The row template of the level list (a ListItem in mode Game1): two level slots, top and bottom, each with its
// number, background, game logo, symbol (one image, or two digit images), symbol back, play icon, the mask of an
// unplayed level and its download widget (GameLevelDownloadItem). The slot's background object is its button
// (ListItem binds topLevelButton / botLevelButton at Awake) and the object the row hides for an absent slot.
// The template starts inactive; the list view takes its copies as rows.
//
//   LevelRow                 ListItem (+ LoopListViewItem added by the view)
//     Content                mContentRootObj: what the list driver fades and shrinks
//       Top | Bottom         backGrounds1/2 (Image), topLevelButton / botLevelButton (Button)
//         Mask, Number (button1/2, Text), PlayIcon, Logo, SymbolBack, Symbol, SymbolDigit1, SymbolDigit2
//         Download           levelDownloadTop/Bot: DownloaderRoot { DownloadButton, UpdateButton, Progress, Bar }

#include "tools/games_scene/scene_json.h"

namespace games_scene {

// A row's size in canvas units; the list's viewport holds a whole number of rows.
inline constexpr double kLevelRowWidth = 344;
inline constexpr double kLevelRowHeight = 740;

// Sprites the template names (see GamesSceneAssets): "panel", "play-icon", "lock-icon", "download".
ObjectJson LevelRowTemplate();

}  // namespace games_scene
