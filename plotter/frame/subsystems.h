// Start-up wiring of the subsystems: the parts of the lower layers' work that belong to higher ones are registered
// here, so that the lower layers never include the higher ones.
#ifndef KORVEX_FRAME_SUBSYSTEMS_H
#define KORVEX_FRAME_SUBSYSTEMS_H

inline namespace kv_frame {

// Registers the document release parts (notes, plot bitmap, pictures, DDE topics) and installs the handlers of
// the command words. Called once at start-up, before the first document is made.
void kv_ConnectSubsystems();

}  // namespace kv_frame

#endif
