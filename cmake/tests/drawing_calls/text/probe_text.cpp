// A folder below the drawing folders: a new wrapper that shows a box, a routine of the allowed set that shows one
// through a helper of its own and reads a variable of its folder, and a routine of the set that shows none.
struct HWND__;
extern "C" int MessageBoxA(HWND__ *owner, const char *text, const char *caption, unsigned type);

inline namespace kv_support {
int kv_ReportMessage(HWND__ *window, const char *text, const char *caption, unsigned style);
}

inline namespace kv_text {

int kv_ProbeWarn(const char *text) { return MessageBoxA(nullptr, text, "Probe", 0); }

namespace {
__attribute__((noinline)) int Evaluate(const char *text, int report) {
  if (text[0] != '=') return text[0] - '0';
  if (report) kv_ReportMessage(nullptr, "Syntax error", nullptr, 0);
  return -1;
}
}  // namespace

int g_ProbeCurve = 0;

void kv_SubstituteTextVariables(const char *in, char *out) {
  out[0] = static_cast<char>(Evaluate(in, in[1]) + g_ProbeCurve);
}

bool kv_IsCurveKeyNote(const char *text) { return text[0] == 'k'; }

}  // namespace kv_text
