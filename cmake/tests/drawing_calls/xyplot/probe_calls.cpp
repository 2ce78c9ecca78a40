// A drawing folder calling the wrapper, the routine of the set that shows a box, the quiet one and a platform call
// of the set.
struct HDC__;
extern "C" int TextOutA(HDC__ *dc, int x, int y, const char *text, int length);

inline namespace kv_text {
int kv_ProbeWarn(const char *text);
void kv_SubstituteTextVariables(const char *in, char *out);
bool kv_IsCurveKeyNote(const char *text);
}  // namespace kv_text

inline namespace kv_xyplot {

void kv_DrawProbe(HDC__ *dc, const char *in, char *out) {
  kv_SubstituteTextVariables(in, out);
  if (!kv_IsCurveKeyNote(in)) kv_ProbeWarn(out);
  TextOutA(dc, 0, 0, out, 1);
}

}  // namespace kv_xyplot
