// Command words of settings files and of the program's decimal symbol.
#ifndef KORVEX_COMMANDWORDS_PREFERENCE_WORDS_H
#define KORVEX_COMMANDWORDS_PREFERENCE_WORDS_H

// Installs the handlers of GetPreferences, SavePreferences and SetDecimalSymbol.
void kv_InstallPreferenceWords();

#endif
