#include "platform/Screen.h"

#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ScreenCursor : public testing::Test {
protected:
    void TearDown() override { Screen::SetCursor(crDefault); }
};

TEST_F(ScreenCursor, HourGlassIsSetOnceAndRestoredByOneDefault)
{
    ASSERT_EQ(Screen::Cursor(), crDefault);
    Screen::SetCursor(crHourGlass);
    Screen::SetCursor(crHourGlass);
    EXPECT_EQ(Screen::Cursor(), crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // The program's own hourglass: a shape of its own, no theme look-up.
    const QCursor* hourglass = QGuiApplication::overrideCursor();
    EXPECT_EQ(hourglass->shape(), Qt::BitmapCursor);
    EXPECT_EQ(hourglass->bitmap().size(), QSize(32, 32));
    EXPECT_EQ(hourglass->mask().size(), QSize(32, 32));

    Screen::SetCursor(crDefault);
    EXPECT_EQ(Screen::Cursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ScreenCursor, HourGlassObjectRestoresTheDefaultOnAnError)
{
    EXPECT_THROW(
        {
            HourGlass wait;
            EXPECT_EQ(Screen::Cursor(), crHourGlass);
            throw std::runtime_error("printer failed");
        },
        std::runtime_error);
    EXPECT_EQ(Screen::Cursor(), crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
