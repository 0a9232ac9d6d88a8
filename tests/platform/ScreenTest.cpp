#include "platform/Screen.h"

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
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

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
