// A folder below the drawing folders whose routine shows the platform's message box, and the writable accessor of
// its drawing settings.
struct HWND__;
extern "C" int MessageBoxA(HWND__ *owner, const char *text, const char *caption, unsigned type);

inline namespace kv_documents {

struct DrawingSettings {
  int AntiAliasPreference;
};

bool kv_ProbeConfirmReplace(const char *name) { return MessageBoxA(nullptr, name, "Replace", 4) == 6; }

DrawingSettings &kv_ChangeDrawingSettings() {
  static DrawingSettings settings;
  return settings;
}

}  // namespace kv_documents
