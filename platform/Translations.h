#pragma once
// The language the program speaks. Its texts are written in Japanese, its
// own language, and go through Qt's tr(); other languages are translation
// catalogues built from translations/*.ts and embedded in the program
// (":/i18n/foldwise_<language>.qm"). Qt's own texts (standard buttons, the
// colour and file dialogs) follow the same language: Japanese from the
// system's translations folder (Debian package qt6-translations-l10n),
// English as Qt writes them.
#include <QStringList>

#include <cstdint>

class QCoreApplication;
class QTranslator;

enum class UiLanguage { Japanese, English };

// The values of the language setting, as the options dialog lists them.
enum LanguageSetting : std::int32_t { kLanguageAuto = 0, kLanguageJapanese = 1, kLanguageEnglish = 2 };

// The language for the language setting (settings::kLanguage); any value
// but Japanese and English follows the desktop.
// The desktop's languages are taken in its order of preference and the first
// the program speaks wins; C and POSIX mean Japanese (the program's own
// language), any language the program lacks means English.
UiLanguage ChooseLanguage(std::int32_t setting, const QStringList& uiLanguages);

// The desktop's languages in its order of preference (LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG); {"C"} for the C and POSIX locales, where
// LANGUAGE counts for nothing, as in gettext.
QStringList DesktopLanguages();

// Installs the program's catalogue for `language` and Qt's own; Japanese
// needs none of the program's. Call before the first window is made.
void LoadTranslations(QCoreApplication& application, UiLanguage language);

// The language LoadTranslations installed last; Japanese before that.
UiLanguage InstalledLanguage();
// The folder of the manual's translation for it: "en", or "" for the
// Japanese manual (platform/HelpFile.h).
const char* ManualLanguage();

// Removes every catalogue installed on `application`: the program speaks
// Japanese again (tests that look at both languages).
void UnloadTranslations(QCoreApplication& application);

// Qt's Japanese texts, installed on `application` and returned (owned by
// the application); nullptr when they are not installed, in which case Qt's
// texts stay English.
QTranslator* LoadQtTranslations(QCoreApplication& application);
