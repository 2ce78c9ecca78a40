// Program-wide state of a folder below the drawing folders, and the ways a higher folder reaches it. The map and the
// hook are small stand-ins of the standard ones (whose headers would cost the probe seconds): the check reads the
// objects, where a write through either is a reference to the variable whatever its type.
struct HWND__;

inline namespace kv_support {

// A map of one entry per key, found as a std::map's is.
struct ProbeMap {
  struct Entry {
    int first, second;
  };
  Entry entries[4];
  Entry *find(int k) { return &entries[k & 3]; }
};

// A hook that holds a callable and its target, as a std::function does.
struct ProbeHook {
  void (*call)(void *target, const char *text);
  void *target;
  void operator()(const char *text) const { call(target, text); }
};

struct ProbeSettings {
  int BW;
  int Unit;
};

extern int g_ProbeSwitch;
extern char g_ProbeName[8];
extern int g_ProbePair[2];
extern ProbeMap g_ProbeMap;
extern ProbeSettings g_ProbeSettings;
// An alias of a member of the settings, as a lower header may keep one.
inline int &g_ProbeBW = g_ProbeSettings.BW;
// A table of the places of two switches, itself const.
extern int *const kProbeTargets[2];

struct ProbeCounter {
  static int Count;
};

// Accessors: one that takes a parameter, one that hands out a pointer, one that hands out the settings const.
int &kv_ProbeSlot(int k);
int *kv_ProbeSwitchPointer();
const ProbeSettings &kv_ProbeSettings();
// A routine that writes only what it is handed.
void kv_ProbePrepare(const char *text, char *out);

// A counter kept in an inline routine of the header: one for the whole program.
inline int &kv_ProbeSharedCount() {
  static int count = 0;
  return count;
}

// A routine pointer a higher folder sets to a box, and a hook the frame registers.
using ProbeShowRoutine = int (*)(HWND__ *, const char *, const char *, unsigned);
extern ProbeShowRoutine g_ProbeShowRoutine;
extern ProbeHook g_ProbeStatusHook;

}  // namespace kv_support
