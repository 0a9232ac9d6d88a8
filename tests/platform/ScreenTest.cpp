/*
 * Checks that the program's cursor setting and Qt's stack of override cursors stay in step, both
 * when set by hand and through a scope object that resets it when an exception leaves the scope.
 * The cursor belongs to the whole application, so the fixture puts the default back after each
 * test.
 */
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
    // Qt stacks override cursors, so a second push here would survive the single reset below.
    Screen::SetCursor(crHourGlass);
    EXPECT_EQ(Screen::Cursor(), crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // The program's own hourglass: a shape of its own, no theme look-up.
    const QCursor* hourglass = QGuiApplication::overrideCursor();
    EXPECT_EQ(hourglass->shape(), Qt::BitmapCursor);
    EXPECT_EQ(hourglass->bitmap().size(), QSize(32, 32));
    EXPECT_EQ(hourglass->mask().size(), QSize(32, 32));
    // Drawn at twice its art: a black frame, white glass, clear beside the bulbs.
    const QImage ink = hourglass->bitmap().toImage();
    const QImage shape = hourglass->mask().toImage();
    const QRgb set = qRgb(0, 0, 0);   // a set bit reads as black
    // Ink and shape together give the colour: both set is black, shape alone is white, neither is
    // transparent. So (2, 2) is white and (0, 6) clear.
    struct Pixel {
        QPoint at;
        bool ink, shape;
    } const pixels[] = {{{0, 0}, true, true},     {{31, 1}, true, true},  {{2, 2}, false, true},
                        {{29, 3}, false, true},   {{0, 6}, false, false}, {{31, 7}, false, false},
                        {{15, 16}, true, true},   {{10, 16}, false, true}};
    for (const Pixel& p : pixels) {
        SCOPED_TRACE(testing::Message() << p.at.x() << "," << p.at.y());
        EXPECT_EQ(ink.pixel(p.at) == set, p.ink);
        EXPECT_EQ(shape.pixel(p.at) == set, p.shape);
    }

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
