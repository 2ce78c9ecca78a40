// Command words of settings files and of the program's decimal symbol.
#ifndef KORVEX_COMMANDWORDS_PREFERENCE_WORDS_H
#define KORVEX_COMMANDWORDS_PREFERENCE_WORDS_H

inline namespace kv_commandwords {

// Installs the handlers of GetPreferences, SavePreferences and SetDecimalSymbol.
void kv_InstallPreferenceWords();

}  // namespace kv_commandwords

#endif
