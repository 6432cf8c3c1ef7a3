// PlayPicture has no behaviour; this file gives the type a home in the library so it is registered by name.
#include "gamekit/layout/play_picture.h"
