#include "platform/Translations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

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
