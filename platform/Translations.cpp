/*
 * Chooses the language of the texts and installs or removes the translators for it. The usual
 * order is DesktopLanguages, ChooseLanguage with its result, then LoadTranslations, which records
 * the language that InstalledLanguage and ManualLanguage report. Translators are children of the
 * application, and UnloadTranslations finds them again that way.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

UiLanguage g_installed = UiLanguage::Japanese;

QTranslator* Install(QCoreApplication& application, const QString& file)
{
    auto* translator = new QTranslator(&application);
    if (!translator->load(file)) {
        // Being a child of the application, a translator that failed to load would otherwise stay
        // until the application goes.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

}  // namespace

UiLanguage ChooseLanguage(std::int32_t setting, const QStringList& uiLanguages)
{
    if (setting == kLanguageJapanese)
        return UiLanguage::Japanese;
    if (setting == kLanguageEnglish)
        return UiLanguage::English;
    // The order of the list decides: for {"de", "ja-JP", "en"}, "de" is passed over and "ja-JP"
    // gives Japanese before "en" is reached.
    for (const QString& language : uiLanguages) {
        if (language == QLatin1String("C") || language == QLatin1String("POSIX") ||
            language.startsWith(QLatin1String("ja")))
            return UiLanguage::Japanese;
        if (language.startsWith(QLatin1String("en")))
            return UiLanguage::English;
    }
    return uiLanguages.isEmpty() ? UiLanguage::Japanese : UiLanguage::English;
}

QStringList DesktopLanguages()
{
    const QLocale desktop = QLocale::system();
    if (desktop.language() == QLocale::C)
        return {QStringLiteral("C")};
    return desktop.uiLanguages();
}

void LoadTranslations(QCoreApplication& application, UiLanguage language)
{
    // Recorded before loading, so the language reported is the one asked for even if its catalogue
    // fails to load.
    g_installed = language;
    if (language == UiLanguage::Japanese) {
        LoadQtTranslations(application);
        return;
    }
    Install(application, QStringLiteral(":/i18n/foldwise_en.qm"));
}

UiLanguage InstalledLanguage() { return g_installed; }

const char* ManualLanguage() { return g_installed == UiLanguage::English ? "en" : ""; }

void UnloadTranslations(QCoreApplication& application)
{
    // The loop runs over a list of pointers made beforehand, so deleting the children does not
    // disturb it.
    for (QTranslator* translator : application.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    g_installed = UiLanguage::Japanese;
}

QTranslator* LoadQtTranslations(QCoreApplication& application)
{
    // "qt_ja" gathers the modules' catalogues (qtbase_ja, ...).
    auto* translator = new QTranslator(&application);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qt"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
