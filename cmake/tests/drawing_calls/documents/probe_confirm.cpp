// A folder below the drawing folders whose routine shows the platform's message box.
struct HWND__;
extern "C" int MessageBoxA(HWND__ *owner, const char *text, const char *caption, unsigned type);

inline namespace kv_documents {

bool kv_ProbeConfirmReplace(const char *name) { return MessageBoxA(nullptr, name, "Replace", 4) == 6; }

}  // namespace kv_documents
