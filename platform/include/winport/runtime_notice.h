/* What the layer said of a runtime folder it would not use, for a program's own log. */
#ifndef WINPORT_RUNTIME_NOTICE_H
#define WINPORT_RUNTIME_NOTICE_H

#include "types.h"

WINPORT_BEGIN_C
/* Why the runtime folder in the temporary folder was not used (another user's, or open to others) and which private
   folder stands in for it, as the layer told it on standard error and in its log: the notice's length and the
   notice in the buffer (cut to its size, always ended by a NUL); 0 when no folder was refused. */
WINPORT_API int winport_runtime_folder_notice(LPSTR text, int size);
WINPORT_END_C

#endif
