#pragma once
// The application's screen cursor.
enum TCursor { crDefault, crHourGlass };

namespace Screen {
void SetCursor(TCursor cursor);
TCursor Cursor();
}

// Sets the hourglass for the lifetime of the object, and restores the
// default cursor on the way out, by exception as well.
class HourGlass {
public:
    HourGlass() { Screen::SetCursor(crHourGlass); }
    ~HourGlass() { Screen::SetCursor(crDefault); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};
