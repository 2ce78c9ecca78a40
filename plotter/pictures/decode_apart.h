// Picture files decoded in a process of their own, under limits of processor time and memory that the decoder
// cannot pass, while the program's message loop goes on.
#ifndef KORVEX_PICTURES_DECODE_APART_H
#define KORVEX_PICTURES_DECODE_APART_H

#include <vector>

#include <winport.h>

#include <FreeImage.h>

#include "pictures/bitmap_transfer.h"
#include "pictures/image_library.h"

inline namespace kv_pictures {

// The picture file decoded by the image library in a child process: its type read, its size and the work it costs
// judged against the pixel budget, its pixels decoded within the decoding limits of picturefiles/pixel_budget.h
// (processor time, and wall time a few times that), and the copy it is drawn from made there
// (pictures/prepared_picture.h). That copy, handed back with the facts of the picture as decoded, or null. What
// there is to say is appended to said in order: "Unknown or unsupported file type for %s", the refusal of its size
// or of its work, the library's own messages, and why the decoding was stopped or failed, with the limit it
// reached. On the user-interface thread the thread's messages are dispatched meanwhile, so the program keeps
// answering its windows and clients (other conversations of the DDE server are served: support/loop_hold.h),
// while keyboard and mouse messages, commands (WM_COMMAND, WM_SYSCOMMAND) and the messages that close or destroy a
// window or end the session wait for the picture, posted again afterwards in their order; a WM_QUIT met stops the
// decoding and is posted again.
FIBITMAP *kv_DecodeApart(const char *path, std::vector<ImageMessage> &said, PictureFacts &facts);

}  // namespace kv_pictures

#endif
