#include "platform/Translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/UserTexts.h"

namespace {

// The desktop's first language the program speaks wins; C and POSIX are
// Japanese, a language it lacks is English; the setting overrides the
// desktop, and a value it does not know follows the desktop.
TEST(ChooseLanguage, FollowsTheDesktopUnlessTheSettingSaysOtherwise)
{
    const struct {
        std::int32_t setting;
        QStringList desktop;
        UiLanguage expected;
    } cases[] = {
        {kLanguageAuto, {QStringLiteral("C")}, UiLanguage::Japanese},
        {kLanguageAuto, {QStringLiteral("POSIX")}, UiLanguage::Japanese},
        {kLanguageAuto, {}, UiLanguage::Japanese},
        {kLanguageAuto, {QStringLiteral("ja-JP"), QStringLiteral("ja")}, UiLanguage::Japanese},
        {kLanguageAuto, {QStringLiteral("en-US"), QStringLiteral("en")}, UiLanguage::English},
        {kLanguageAuto, {QStringLiteral("de-DE"), QStringLiteral("de")}, UiLanguage::English},
        {kLanguageAuto, {QStringLiteral("fr"), QStringLiteral("ja")}, UiLanguage::Japanese},
        {kLanguageAuto, {QStringLiteral("fr"), QStringLiteral("en-GB")}, UiLanguage::English},
        {kLanguageJapanese, {QStringLiteral("en-US")}, UiLanguage::Japanese},
        {kLanguageEnglish, {QStringLiteral("ja-JP")}, UiLanguage::English},
        {kLanguageEnglish, {QStringLiteral("C")}, UiLanguage::English},
        {7, {QStringLiteral("en-US")}, UiLanguage::English},
        {-1, {QStringLiteral("ja-JP")}, UiLanguage::Japanese},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseLanguage(c.setting, c.desktop), c.expected)
            << c.setting << " " << c.desktop.join(QLatin1Char(':')).toStdString();
}

// English loads the program's catalogue and leaves Qt's texts as Qt writes
// them; the texts of the layers without Qt are translated before their
// values go in, so a value that looks like a marker stays as it is.
TEST(QtTranslations, EnglishSpeaksEnglishAndKeepsQtInEnglish)
{
    LoadTranslations(*QCoreApplication::instance(), UiLanguage::English);
    EXPECT_EQ(QCoreApplication::translate("TMainform", "ファイル(&F)"), QStringLiteral("&File"));
    EXPECT_EQ(Translated(UserText{FOLDWISE_TEXT("OutputFile", "%1 はフォルダのため書き込めません"),
                                  {"/tmp/%1"}}),
              QStringLiteral("Cannot write /tmp/%1: it is a folder"));
    const UserTextError error(UserText{FOLDWISE_TEXT("StrToInt", "'%1' は整数ではありません"), {"x"}});
    EXPECT_EQ(ErrorText(error), QStringLiteral("'x' is not a whole number"));
    EXPECT_STREQ(error.what(), "'x' は整数ではありません");
    EXPECT_EQ(ErrorText(std::runtime_error("as it is")), QStringLiteral("as it is"));
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
    }
    EXPECT_EQ(InstalledLanguage(), UiLanguage::English);
    EXPECT_STREQ(ManualLanguage(), "en");
    UnloadTranslations(*QCoreApplication::instance());
    EXPECT_EQ(InstalledLanguage(), UiLanguage::Japanese);
    EXPECT_EQ(QCoreApplication::translate("TMainform", "ファイル(&F)"), QStringLiteral("ファイル(&F)"));
}

// Qt's standard buttons speak Japanese once the translations are loaded,
// and English again without them.
TEST(QtTranslations, StandardButtonsSpeakJapanese)
{
    QTranslator* translator = LoadQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qt6-translations-l10n is not installed";
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
        EXPECT_EQ(box.button(QMessageBox::Yes)->text().left(2), QStringLiteral("はい"));
    }
    QCoreApplication::removeTranslator(translator);
    delete translator;
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

}  // namespace
