// A drawing folder taking the platform's message box into a routine pointer, calling nothing.
struct HWND__;
extern "C" int MessageBoxA(HWND__ *owner, const char *text, const char *caption, unsigned type);

inline namespace kv_surface3d {

using ShowRoutine = int (*)(HWND__ *, const char *, const char *, unsigned);
ShowRoutine kv_ProbeShow() { return &MessageBoxA; }

}  // namespace kv_surface3d
