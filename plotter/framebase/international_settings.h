// The user's number, date, time and currency conventions: the system's regional settings of the current user
// ("Control Panel\International"), with the program's own decimal symbol and date separator
// ("Software\Korvex\International") taking their place once they exist.
#ifndef KORVEX_FRAMEBASE_INTERNATIONAL_SETTINGS_H
#define KORVEX_FRAMEBASE_INTERNATIONAL_SETTINGS_H

inline namespace kv_framebase {

// Puts every setting back to its default and reads the registry over it; a value that is missing or longer than its
// field keeps the default. The program's key is written with the current two values when it does not exist. The
// time format read is the one new documents take.
void kv_ReadInternationalSettings();

}  // namespace kv_framebase

#endif
