/*
 * Registers a draggable piece's data fields by name and adds no logic; the games and the shared
 * voice helpers use them directly.
 */
#include "games/letters/reader/reader_sound_handler.h"

void ReaderSoundHandler::Describe(engine::TypeBuilder<ReaderSoundHandler>& t) {
  t.Field("letternumber", &ReaderSoundHandler::letternumber);
  t.Field("hasOtherRightPlaces", &ReaderSoundHandler::hasOtherRightPlaces);
  t.Field("letterRPIndexes", &ReaderSoundHandler::letterRPIndexes);
  t.Field("funnySounds", &ReaderSoundHandler::funnySounds);
  t.Field("seriousSound", &ReaderSoundHandler::seriousSound);
}
