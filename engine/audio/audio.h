#pragma once
// Audio and video on the frame clock, in one include: AudioSource, AudioListener, VideoPlayer and the video
// stand-in table. Rules: docs/audio-video.md.

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/video_player.h"
#include "engine/audio/video_stand_in.h"
