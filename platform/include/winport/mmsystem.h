/* Sounds: sndPlaySoundA hands a WAVE file or WAVE bytes in memory to the desktop's audio player (aplay, paplay or
   pw-play, the first found on PATH that plays it). */
#ifndef WINPORT_MMSYSTEM_H
#define WINPORT_MMSYSTEM_H

#include "types.h"

#define SND_SYNC 0x0000      /* return when the sound has ended */
#define SND_ASYNC 0x0001     /* return once the sound has started */
#define SND_NODEFAULT 0x0002 /* no default sound when the sound is not found (there is none in any case) */
#define SND_MEMORY 0x0004    /* lpszSound points to the bytes of a WAVE file */

WINPORT_BEGIN_C
/* Plays the sound, stopping the one still playing; lpszSound NULL only stops it (TRUE). FALSE, with a log line,
   when the sound is not found, is not a WAVE file, or no player plays it; also for flags this layer does not
   offer (looping, not stopping the current sound). */
WINPORT_API BOOL WINAPI sndPlaySoundA(LPCSTR lpszSound, UINT fuSound);
WINPORT_END_C

#endif
